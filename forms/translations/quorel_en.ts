<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Quorel</name>
    <message>
        <source>字幕を表示する</source>
        <translation>Show captions</translation>
    </message>
    <message>
        <source>表示言語 / Language</source>
        <translation>表示言語 / Language</translation>
    </message>
    <message>
        <source>システムの設定に従う</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>サポートへメールを送る</source>
        <translation>Send a mail to support</translation>
    </message>
    <message>
        <source>公式サイトを開く</source>
        <translation>Open the official website</translation>
    </message>
    <message>
        <source> 閉じる</source>
        <translation> Close</translation>
    </message>
    <message>
        <source>[発着音]を鳴らす</source>
        <translation>Play the [train sounds]</translation>
    </message>
    <message>
        <source>[ホームアナウンス]を流す</source>
        <translation>Play the [platform announcements]</translation>
    </message>
    <message>
        <source>日本語[Japanese]</source>
        <translation>Japanese [日本語]</translation>
    </message>
    <message>
        <source>英語[English]</source>
        <translation>English [英語]</translation>
    </message>
    <message>
        <source>写真の追加</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <source>写真の削除</source>
        <translation>Delete the photo</translation>
    </message>
    <message>
        <source>写真の整列</source>
        <translation>Sort the photos</translation>
    </message>
    <message>
        <source>名前順</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>日付順</source>
        <translation>By date</translation>
    </message>
    <message>
        <source>管理フォルダを開く</source>
        <translation>Open the album folder</translation>
    </message>
    <message>
        <source>時刻表１</source>
        <translation>Timetable 1</translation>
    </message>
    <message>
        <source>時刻表２</source>
        <translation>Timetable 2</translation>
    </message>
    <message>
        <source>時刻表３</source>
        <translation>Timetable 3</translation>
    </message>
    <message>
        <source>時刻表４</source>
        <translation>Timetable 4</translation>
    </message>
    <message>
        <source>駅周辺写真</source>
        <translation>Photos nearby</translation>
    </message>
    <message>
        <source>マウスホイールでスクロール</source>
        <translation>Scroll with the mouse wheel</translation>
    </message>
    <message>
        <source>乗り換え</source>
        <translation>Transfers</translation>
    </message>
    <message>
        <source>00:00 調整中</source>
        <translation>00:00 Stand by</translation>
    </message>
    <message>
        <source>駅ナンバリング</source>
        <translation>Station number</translation>
    </message>
    <message>
        <source>駅の移動</source>
        <translation>Go to the next station</translation>
    </message>
    <message>
        <source>駅のダイレクト移動</source>
        <translation>Go straight to a station</translation>
    </message>
    <message>
        <source>路線図表示</source>
        <translation>Show the route map</translation>
    </message>
    <message>
        <source>サウンド設定</source>
        <translation>Sound settings</translation>
    </message>
    <message>
        <source>公式サイト</source>
        <translation>Official website</translation>
    </message>
    <message>
        <source>ソフトウェア情報</source>
        <translation>About this software</translation>
    </message>
    <message>
        <source>ユーザーズガイド</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>駅移動</source>
        <translation>Station move</translation>
    </message>
    <message>
        <source>特駅処理</source>
        <translation>Station rules</translation>
    </message>
    <message>
        <source>割込処理</source>
        <translation>Interrupts</translation>
    </message>
    <message>
        <source>声</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>時刻表(%1番線)</source>
        <translation>Timetable (track %1)</translation>
    </message>
    <message>
        <source>音声合成エンジン&apos;Open JTalk&apos;(open-jtalk, open-jtalk-mecab-naist-jdic)、&apos;Festival&apos;(festival, festvox-us-slt-hts)、&apos;eSpeak NG&apos;(espeak-ng-data)がインストールされていません。</source>
        <translation>None of the speech engines &apos;Open JTalk&apos; (open-jtalk, open-jtalk-mecab-naist-jdic), &apos;Festival&apos; (festival, festvox-us-slt-hts) and &apos;eSpeak NG&apos; (espeak-ng-data) is installed.</translation>
    </message>
    <message>
        <source>インストール方法(Readme.txt)を開きますか？</source>
        <translation>Open the installation guide (Readme-en.txt)?</translation>
    </message>
    <message>
        <source> ※[ホームアナウンス]は流れません。</source>
        <translation> * There will be no [platform announcements].</translation>
    </message>
    <message>
        <source>[路線図] から選択する</source>
        <translation>Choose on the [route map]</translation>
    </message>
    <message>
        <source>(%1ホーム)</source>
        <translation>(%1 platform)</translation>
    </message>
    <message>
        <source>(%1駅隣接)</source>
        <translation>(next to %1)</translation>
    </message>
    <message>
        <source>写真の追加(複数のファイルを選択可)</source>
        <translation>Add photos (several files may be chosen)</translation>
    </message>
    <message>
        <source>すべての画像ﾌｧｲﾙ (*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.pcx;*.fpx;*.png) (*.bmp *.jpg *.jpeg *.gif *.tif *.tiff *.pcx *.fpx *.png)</source>
        <translation>All picture files (*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.pcx;*.fpx;*.png) (*.bmp *.jpg *.jpeg *.gif *.tif *.tiff *.pcx *.fpx *.png)</translation>
    </message>
    <message>
        <source>すべてのﾌｧｲﾙ (*.*) (*)</source>
        <translation>All files (*.*) (*)</translation>
    </message>
    <message>
        <source>「%1」をごみ箱に移動しますか?</source>
        <translation>Move “%1” to the trash?</translation>
    </message>
    <message>
        <source>%1番線に列車が到着しました (%2)</source>
        <translation>A train has arrived at track %1 (%2)</translation>
    </message>
    <message>
        <source>ユーザーズガイドを開く</source>
        <translation>Open the user guide</translation>
    </message>
    <message>
        <source>終了する</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>路線図を表示する</source>
        <translation>Show the route map</translation>
    </message>
    <message>
        <source>駅を選ぶメニューを開く</source>
        <translation>Open the station directory menu</translation>
    </message>
    <message>
        <source>左隣の駅へ移動する</source>
        <translation>Go to the station on the left</translation>
    </message>
    <message>
        <source>右隣の駅へ移動する</source>
        <translation>Go to the station on the right</translation>
    </message>
    <message>
        <source>時刻を指定する</source>
        <translation>Set the time</translation>
    </message>
    <message>
        <source>路線図・ソフトウェア情報を閉じる</source>
        <translation>Close the route map or the information window</translation>
    </message>
    <message>
        <source>所在地の地図を開く</source>
        <translation>Open a map of the address</translation>
    </message>
    <message>
        <source>サポートのメールアドレスはまだありません</source>
        <translation>The support mail address is not set yet</translation>
    </message>
    <message>
        <source>公式サイトのアドレスはまだありません</source>
        <translation>The official site&apos;s address is not set yet</translation>
    </message>
    <message>
        <source>[ホームの響き]を付ける</source>
        <translation>Add the platform&apos;s [acoustics]</translation>
    </message>
    <message>
        <source>列車を表示</source>
        <translation>Show trains</translation>
    </message>
    <message>
        <source>次の駅へ移動</source>
        <translation>Go to its next station</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>View scale</translation>
    </message>
    <message>
        <source>デスクトップに合わせる</source>
        <translation>Follow the desktop</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>（%1 %）</source>
        <translation> (%1 %)</translation>
    </message>
    <message>
        <source>（画面に合わせて %1 %）</source>
        <translation> (fitted to the screen: %1 %)</translation>
    </message>
    <message>
        <source>%1 %2行</source>
        <translation>%1 for %2</translation>
    </message>
    <message>
        <source>
次は %1 %2</source>
        <translation>
Next: %1 %2</translation>
    </message>
    <message>
        <source>
%1 止まり</source>
        <translation>
Terminates at %1</translation>
    </message>
    <message>
        <source>写真を追加しています…</source>
        <translation>Adding photos…</translation>
    </message>
    <message>
        <source>「%1」と同じ名前の写真があるため、「%2」として追加しました。</source>
        <translation>A photo named “%1” is already there: it was added as “%2”.</translation>
    </message>
    <message>
        <source>「%1」を読めないため、追加しませんでした。</source>
        <translation>“%1” could not be read and was not added.</translation>
    </message>
    <message>
        <source>「%1」は名前に使えない文字を含むため、追加しませんでした。名前を変えてから追加してください。</source>
        <translation>“%1” was not added: its name holds characters a file name cannot have. Rename it, then add it again.</translation>
    </message>
    <message>
        <source>「%1」を保存できなかったため、追加しませんでした(ディスクの空き不足など: %2)。アルバムの写真は元のままです。</source>
        <translation>“%1” could not be saved and was not added (the disk may be full: %2). The album&apos;s photos are as they were.</translation>
    </message>
    <message>
        <source>写真の追加を取り消しました。</source>
        <translation>Adding photos was cancelled.</translation>
    </message>
    <message>
        <source>「%1」は開けません。http: または https: で始まるウェブのアドレスだけを開きます。</source>
        <translation>“%1” cannot be opened. Only web addresses beginning with http: or https: are opened.</translation>
    </message>
    <message>
        <source>「%1」は開けません。mailto: のメールアドレスだけを開きます。</source>
        <translation>“%1” cannot be opened. Only mail addresses beginning with mailto: are opened.</translation>
    </message>
    <message>
        <source>mail : （未設定）</source>
        <translation>mail : (not set)</translation>
    </message>
    <message>
        <source>url : （未設定）</source>
        <translation>url : (not set)</translation>
    </message>
    <message>
        <source>ホームアナウンス - ボイス設定</source>
        <translation>Platform announcements - voice settings</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>取り消しています…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>%1 %2 %3行 (%4)</source>
        <translation>%1 %2 for %3 (%4)</translation>
    </message>
    <message>
        <source>%1

（%2 回）</source>
        <translation>%1

(%2 times)</translation>
    </message>
</context>
<context>
    <name>TimeTexts</name>
    <message>
        <source>時刻を指定…</source>
        <translation>Set the time…</translation>
    </message>
    <message>
        <source>時刻を指定</source>
        <translation>Set the time</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>時計</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>このコンピューターの時刻</source>
        <translation>This computer&apos;s time</translation>
    </message>
    <message>
        <source>東京の時刻 (日本時間)</source>
        <translation>Tokyo time (Japan Standard Time)</translation>
    </message>
    <message>
        <source>この時刻にする</source>
        <translation>Use this time</translation>
    </message>
    <message>
        <source>現在時刻に戻す</source>
        <translation>Back to the present time</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>yyyy年M月d日</source>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>HH:mm:ss</source>
        <translation>HH:mm:ss</translation>
    </message>
    <message>
        <source>%1%2 の運行: %3</source>
        <translation>Service of %1%2: %3</translation>
    </message>
    <message>
        <source>平日ダイヤ</source>
        <translation>weekday timetable</translation>
    </message>
    <message>
        <source>土休日ダイヤ</source>
        <translation>Saturday/holiday timetable</translation>
    </message>
    <message>
        <source>3時までの列車は前日の運行に含まれます</source>
        <translation>Trains until 3:00 belong to the service of the day before</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>指定時刻 %2 — %1</source>
        <translation>Set time %2 — %1</translation>
    </message>
    <message>
        <source>東京 %2 — %1</source>
        <translation>Tokyo %2 — %1</translation>
    </message>
    <message>
        <source>指定時刻 (東京) %2 — %1</source>
        <translation>Set time (Tokyo) %2 — %1</translation>
    </message>
    <message>
        <source>yyyy/MM/dd(%1) HH:mm</source>
        <translation>yyyy/MM/dd (%1) HH:mm</translation>
    </message>
    <message>
        <source>元日</source>
        <translation>New Year&apos;s Day</translation>
    </message>
    <message>
        <source>成人の日</source>
        <translation>Coming of Age Day</translation>
    </message>
    <message>
        <source>建国記念の日</source>
        <translation>National Foundation Day</translation>
    </message>
    <message>
        <source>天皇誕生日</source>
        <translation>The Emperor&apos;s Birthday</translation>
    </message>
    <message>
        <source>春分の日</source>
        <translation>Vernal Equinox Day</translation>
    </message>
    <message>
        <source>みどりの日</source>
        <translation>Greenery Day</translation>
    </message>
    <message>
        <source>昭和の日</source>
        <translation>Showa Day</translation>
    </message>
    <message>
        <source>憲法記念日</source>
        <translation>Constitution Memorial Day</translation>
    </message>
    <message>
        <source>こどもの日</source>
        <translation>Children&apos;s Day</translation>
    </message>
    <message>
        <source>海の日</source>
        <translation>Marine Day</translation>
    </message>
    <message>
        <source>山の日</source>
        <translation>Mountain Day</translation>
    </message>
    <message>
        <source>敬老の日</source>
        <translation>Respect for the Aged Day</translation>
    </message>
    <message>
        <source>秋分の日</source>
        <translation>Autumnal Equinox Day</translation>
    </message>
    <message>
        <source>体育の日</source>
        <translation>Health and Sports Day</translation>
    </message>
    <message>
        <source>スポーツの日</source>
        <translation>Sports Day</translation>
    </message>
    <message>
        <source>文化の日</source>
        <translation>Culture Day</translation>
    </message>
    <message>
        <source>勤労感謝の日</source>
        <translation>Labour Thanksgiving Day</translation>
    </message>
    <message>
        <source>結婚の儀</source>
        <translation>The Imperial Wedding</translation>
    </message>
    <message>
        <source>大喪の礼</source>
        <translation>The Imperial Funeral</translation>
    </message>
    <message>
        <source>即位礼正殿の儀</source>
        <translation>The Enthronement Ceremony</translation>
    </message>
    <message>
        <source>即位の日</source>
        <translation>The Enthronement Day</translation>
    </message>
    <message>
        <source>振替休日</source>
        <translation>Substitute holiday</translation>
    </message>
    <message>
        <source>国民の休日</source>
        <translation>Citizens&apos; holiday</translation>
    </message>
</context>
</TS>
