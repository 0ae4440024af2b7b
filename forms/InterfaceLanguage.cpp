#include "forms/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>

namespace {

const QString kSettingsSection = QStringLiteral("SET");
const QString kEnglishTranslation = QStringLiteral(":/i18n/quorel_en.qm");
// Qt's own texts (the buttons of its boxes, its file dialog) in Japanese, from
// the system's Qt translations; in English Qt's texts are its own.
const QString kQtJapaneseTranslation = QStringLiteral("qtbase_ja");
InterfaceLanguageKind s_current = InterfaceLanguageKind::Japanese;

// Qt's Japanese for the parts of its dialogs only: their buttons and labels.
// The reasons Qt words for a failure (a database's, a file's) and the key
// names of the menus stay as the system has always shown them.
class QtDialogTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        static const QSet<QByteArray> dialogs = {"QPlatformTheme", "QMessageBox",      "QProgressDialog",
                                                 "QFileDialog",    "QFileSystemModel", "QDialogButtonBox"};
        return dialogs.contains(context) ? QTranslator::translate(context, source, disambiguation, n) : QString();
    }
};

}  // namespace

QString uiText(const char* source)
{
    const QString text = QCoreApplication::translate("Quorel", source);
    // The time's texts keep a context of their own.
    return text == QString::fromUtf8(source) ? QCoreApplication::translate("TimeTexts", source) : text;
}

InterfaceLanguage::InterfaceLanguage(SettingsLocation settings) : m_settings(std::move(settings))
{
    IniFile ini(m_settings);
    m_choice = parseChoice(ini.readString(kSettingsSection, kSettingsKey, QString()));
    install();
}

InterfaceLanguage::~InterfaceLanguage()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    if (m_qtTranslator)
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    s_current = Kind::Japanese;
}

InterfaceLanguage::Kind InterfaceLanguage::current()
{
    return s_current;
}

QString InterfaceLanguage::userGuideName()
{
    return s_current == Kind::English ? QStringLiteral("Readme-en.txt") : QStringLiteral("Readme.txt");
}

InterfaceLanguage::Kind InterfaceLanguage::forLocale(const QString& localeName)
{
    // "C" and "POSIX" (with or without a code set) are the system without a
    // language: the program's own texts.
    const QString name = localeName.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == u"C" || name == u"POSIX" || name == u"ja" || name.startsWith(u"ja_"))
        return Kind::Japanese;
    return Kind::English;
}

InterfaceLanguage::Kind InterfaceLanguage::ofSystem()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return forLocale(value);
    }
    return Kind::Japanese;
}

std::optional<InterfaceLanguage::Kind> InterfaceLanguage::parseChoice(const QString& stored)
{
    const QString value = stored.trimmed().toLower();
    if (value == u"ja")
        return Kind::Japanese;
    if (value == u"en")
        return Kind::English;
    return std::nullopt;  // nothing stored, or something this program does not know
}

QString InterfaceLanguage::choiceText(std::optional<Kind> choice)
{
    if (!choice)
        return QStringLiteral("system");
    return *choice == Kind::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

void InterfaceLanguage::install()
{
    m_language = m_choice.value_or(ofSystem());
    for (std::unique_ptr<QTranslator>* installed : {&m_translator, &m_qtTranslator}) {
        if (*installed) {
            QCoreApplication::removeTranslator(installed->get());
            installed->reset();
        }
    }
    s_current = Kind::Japanese;
    if (m_language != Kind::English) {
        // Without the system's translation (the package is missing) Qt's
        // buttons stay in English; the program's own texts are Japanese.
        auto qtTexts = std::make_unique<QtDialogTexts>();
        if (qtTexts->load(kQtJapaneseTranslation, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(qtTexts.get()))
            m_qtTranslator = std::move(qtTexts);
        return;
    }
    auto translator = std::make_unique<QTranslator>();
    // Without the translation (a build that lacks it) the texts stay Japanese.
    if (translator->load(kEnglishTranslation) && QCoreApplication::installTranslator(translator.get())) {
        m_translator = std::move(translator);
        s_current = Kind::English;
    }
}

void InterfaceLanguage::choose(std::optional<Kind> choice)
{
    m_choice = choice;
    {
        IniFile ini(m_settings);
        ini.writeString(kSettingsSection, kSettingsKey, choiceText(choice));
    }
    install();
    const QList<ControlSet*> windows = m_sources.keys();
    for (ControlSet* window : windows)
        translate(*window);
}

void InterfaceLanguage::translate(ControlSet& window)
{
    QHash<Control*, Source>& sources = m_sources[&window];
    for (Control* control : window.controls()) {
        Source& source = sources[control];
        // A text a handler wrote since the last pass is the new source.
        if (control->caption() != source.shownCaption)
            source.caption = control->caption();
        if (control->hint() != source.shownHint)
            source.hint = control->hint();
        source.shownCaption = source.caption.isEmpty() ? source.caption : uiText(source.caption.toUtf8().constData());
        source.shownHint = source.hint.isEmpty() ? source.hint : uiText(source.hint.toUtf8().constData());
        control->setCaption(source.shownCaption);
        control->setHint(source.shownHint);
    }
}
