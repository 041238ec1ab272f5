// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the settings file: the start-up reads of every option and the Exit writes, each write atomic; and
// how the reads grow with the file, up to the largest file the store reads.
#include "samples.h"
#include "settings/ini_file.h"
#include "settings/options.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class BenchSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void putFile(const QByteArray &bytes)
    {
        QFile file(settings::IniFile().path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Every option, none at its default: fonts of 14 points, the flags set, a layout chosen.
    static const QByteArray &typicalFile()
    {
        static const QByteArray bytes = [] {
            QString text;
            QString section;
            for (const settings::options::Entry &option : settings::options::table()) {
                if (option.section != section) {
                    section = option.section;
                    text +=
                        (text.isEmpty() ? QString() : QStringLiteral("\n")) + u'[' + section + QStringLiteral("]\n");
                }
                const QString value = option.kind == settings::options::Entry::Kind::Size ? QStringLiteral("14")
                    : option.kind == settings::options::Entry::Kind::Flag                 ? QStringLiteral("1")
                    : option.section == settings::options::LayoutName.section             ? QStringLiteral("gr")
                                                                              : QStringLiteral("Standard Symbols PS");
                text += option.key + u'=' + value + u'\n';
            }
            return text.toUtf8();
        }();
        return bytes;
    }

    static void startupReads()
    {
        const settings::options::StartUp read = settings::options::readAtStartUp(settings::IniFile());
        Q_UNUSED(read);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }

    void startupReadsOfATypicalFile()
    {
        putFile(typicalFile());
        QBENCHMARK {
            startupReads();
        }
    }

    // The largest file the store reads at all, with the keys at its end.
    void startupReadsOfTheLargestReadFile()
    {
        QByteArray bytes(settings::IniFile::maxFileSize - typicalFile().size() - 1, ';');
        bytes.append('\n').append(typicalFile());
        putFile(bytes);
        QBENCHMARK {
            startupReads();
        }
    }

    // Files of other programs' sections, Glyphet's keys at the end: one CURVE line per size.
    void startupReadsGrowWithTheFile()
    {
        const qint64 sizes[] = {4 << 10, 64 << 10, 256 << 10, 1 << 20, 2 << 20, settings::IniFile::maxFileSize};
        for (qint64 size : sizes) {
            QByteArray bytes;
            bytes.reserve(size);
            const qint64 filler = size - typicalFile().size();
            for (int n = 0; bytes.size() < filler; ++n)
                bytes.append(QStringLiteral("[Other%1]\nName=Some value\nSize=%1\n\n").arg(n).toLatin1());
            bytes.truncate(filler - 1);
            bytes.append('\n').append(typicalFile());
            QCOMPARE(bytes.size(), size);
            putFile(bytes);
            QCOMPARE(settings::options::readAtStartUp(settings::IniFile()).screenFontSize, 14);
            Samples samples;
            for (int i = 0; i < (size > (1 << 20) ? 20 : 100); ++i)
                samples.time(startupReads);
            std::printf("CURVE\tsettings\t%lld\t%.3f\t%.3f\n", size, samples.medianMs(), samples.p99Ms());
        }
        std::fflush(stdout);
    }

    void exitWrites()
    {
        putFile(typicalFile());
        QBENCHMARK {
            settings::IniFile ini;
            settings::options::writeOnExit(ini, {QStringLiteral("Standard Symbols PS"), 16, 14, true});
        }
    }
};

QTEST_GUILESS_MAIN(BenchSettings)
#include "bench_settings.moc"
