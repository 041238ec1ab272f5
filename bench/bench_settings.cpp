// Benchmarks of the settings file: the start-up reads and the Exit writes, each write atomic.
#include "settings/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class BenchSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void putFile(const QByteArray &bytes)
    {
        QFile file(IniFile().path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    static const QByteArray &typicalFile()
    {
        static const QByteArray bytes = "[BaseFont]\nFont=Arial\nSize=10\n\n[ExportFont]\nFont=Standard Symbols PS\n"
                                        "Size=16\n\n[ScreenFontSize]\nSize=14\n\n[RightToLeft]\nChecked=1\n";
        return bytes;
    }

    static void startupReads()
    {
        const IniFile ini;
        ini.readString("BaseFont", "Font", "System");
        ini.readInteger("BaseFont", "Size", 12);
        ini.readString("ExportFont", "Font", "System");
        ini.readInteger("ExportFont", "Size", 12);
        ini.readInteger("ScreenFontSize", "Size", 12);
        ini.readBool("RightToLeft", "Checked", false);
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
        QByteArray bytes(IniFile::maxFileSize - typicalFile().size() - 1, ';');
        bytes.append('\n').append(typicalFile());
        putFile(bytes);
        QBENCHMARK {
            startupReads();
        }
    }

    void exitWrites()
    {
        putFile(typicalFile());
        QBENCHMARK {
            IniFile ini;
            const IniFile::Batch batch(ini);
            ini.writeString("ExportFont", "Font", "Standard Symbols PS");
            ini.writeInteger("ExportFont", "Size", 16);
            ini.writeInteger("ScreenFontSize", "Size", 14);
            ini.writeBool("RightToLeft", "Checked", true);
        }
    }
};

QTEST_GUILESS_MAIN(BenchSettings)
#include "bench_settings.moc"
