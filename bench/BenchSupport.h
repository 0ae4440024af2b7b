#pragma once
// What several benchmarks share: the machine's own timer lateness as the
// baseline, camera-sized photos, and a station given arrivals on all four
// tracks at a chosen minute.

#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

inline QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readLine() : QByteArray("?\n");
}

struct Lateness {
    std::vector<double> lateMs;
    void clear() { lateMs.clear(); }
    double worst() const { return lateMs.empty() ? 0 : *std::max_element(lateMs.begin(), lateMs.end()); }
    double percentile(double q) const
    {
        if (lateMs.empty())
            return 0;
        std::vector<double> sorted = lateMs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(q * sorted.size()))];
    }
    int over(double ms) const
    {
        return int(std::count_if(lateMs.begin(), lateMs.end(), [&](double l) { return l > ms; }));
    }
    void print(const char* what) const
    {
        std::printf("%-48s %5zu ticks, p99 %.2f ms, worst %.2f ms, %d over 2 ms late\n", what, lateMs.size(),
                    percentile(0.99), worst(), over(2.0));
    }
};

// The machine's own lateness at the same moments as a measurement: a plain
// thread without Qt sleeping to deadlines 10 ms apart beside the GUI thread.
class BareSampler {
public:
    static constexpr int kTickMs = 10;
    BareSampler()
        : m_thread([this] {
            long long last = monotonicNs();
            while (!m_stop) {
                const long long due = last + kTickMs * 1000000LL;
                const timespec at{time_t(due / 1000000000LL), long(due % 1000000000LL)};
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
                const long long now = monotonicNs();
                if (m_recording) {
                    std::lock_guard lock(m_lock);
                    m_lateness.lateMs.push_back((now - due) / 1e6);
                }
                last = now;
            }
        })
    {
    }
    ~BareSampler()
    {
        m_stop = true;
        m_thread.join();
    }
    void record(bool on)
    {
        std::lock_guard lock(m_lock);
        if (on)
            m_lateness.clear();
        m_recording = on;
    }
    Lateness lateness()
    {
        std::lock_guard lock(m_lock);
        return m_lateness;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_recording{false};
    std::mutex m_lock;
    Lateness m_lateness;
    std::thread m_thread;
};

// Something a JPEG encoder treats like a camera photo (4000 x 3000):
// gradients, shapes, grain.
inline QImage photo(int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor::fromHsv((seed * 47) % 360, 90, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 47 + 120) % 360, 160, 90));
    QPainter p(&image);
    p.fillRect(image.rect(), sky);
    QRandomGenerator random(seed);
    for (int i = 0; i < 120; ++i) {
        p.setBrush(QColor::fromHsv(random.bounded(360), random.bounded(256), random.bounded(256)));
        p.setPen(Qt::NoPen);
        p.drawRect(random.bounded(4000), random.bounded(3000), 50 + random.bounded(600), 50 + random.bounded(900));
    }
    p.end();
    for (int y = 0; y < 3000; y += 2) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 4000; x += 3)
            line[x] ^= random.bounded(0x10) * 0x010101;
    }
    return image;
}

// Gives 表参道 on the 銀座線 in the database at dbPath a train to 渋谷 on each
// of its four tracks departing at `departure` (they run in during the minute
// before), and none passing or ending there.
inline bool giveFourTrains(const QString& dbPath, const QTime& departure)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-arrivals"));
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE station SET ZIKOKU1=?, ZIKOKU2=?, ZIKOKU3=?, ZIKOKU4=?, P_ZIKOKU1='', "
                                     "P_ZIKOKU2='', P_ZIKOKU3='', P_ZIKOKU4='', END='' "
                                     "WHERE ROSEN_J='銀座線' AND EKI_J='表参道'"));
            const QString field = QStringLiteral("渋:渋谷\r\n\r\n%1:,渋%2")
                                      .arg(departure.hour(), 2, 10, QChar(u'0'))
                                      .arg(departure.minute(), 2, 10, QChar(u'0'));
            for (int i = 0; i < 4; ++i)
                q.addBindValue(field);
            ok = q.exec() && q.numRowsAffected() == 1;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-arrivals"));
    return ok;
}

}  // namespace bench
