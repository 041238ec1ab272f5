// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the settings file: the start-up reads and the Exit writes, each write atomic; and
// how the reads grow with the file, up to the largest file the store reads.
#include "samples.h"
#include "settings/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Times reads and writes through IniFile against real files in a temporary directory.
// initTestCase() points XDG_CONFIG_HOME there before anything asks for the path, and each test
// then puts down its own file, so none relies on what an earlier one left. The read tests share
// one pass of six look-ups and vary only the bytes in front of the same settings.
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

    // Static and without arguments, so that Samples::time() can take it as a plain function. Each
    // pass makes its own IniFile.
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
        // The 1 is the newline that ends the filler line, so the file is exactly maxFileSize bytes
        // long.
        QByteArray bytes(IniFile::maxFileSize - typicalFile().size() - 1, ';');
        bytes.append('\n').append(typicalFile());
        putFile(bytes);
        QBENCHMARK {
            startupReads();
        }
    }

    // Files of other programs' sections, Glyphet's keys at the end: one CURVE line per size.
    void startupReadsGrowWithTheFile()
    {
        const qint64 sizes[] = {4 << 10, 64 << 10, 256 << 10, 1 << 20, 2 << 20, IniFile::maxFileSize};
        for (qint64 size : sizes) {
            QByteArray bytes;
            bytes.reserve(size);
            const qint64 filler = size - typicalFile().size();
            for (int n = 0; bytes.size() < filler; ++n)
                bytes.append(QStringLiteral("[Other%1]\nName=Some value\nSize=%1\n\n").arg(n).toLatin1());
            // The loop stops at or past the filler size, so this always cuts, perhaps within a
            // line; the newline added next keeps [BaseFont] on a line of its own. For 4096 bytes:
            // 3967 of filler, 1 newline and the 128 of typicalFile().
            bytes.truncate(filler - 1);
            bytes.append('\n').append(typicalFile());
            QCOMPARE(bytes.size(), size);
            putFile(bytes);
            // The default, 12, differs from the 14 in the file, so this passes only if the keys at
            // the end were found.
            QCOMPARE(IniFile().readInteger("ScreenFontSize", "Size", 12), 14);
            Samples samples;
            // The 1 MiB file still gets 100 passes; only larger ones get 20.
            for (int i = 0; i < (size > (1 << 20) ? 20 : 100); ++i)
                samples.time(startupReads);
            std::printf("CURVE\tsettings\t%lld\t%.3f\t%.3f\n", size, samples.medianMs(), samples.p99Ms());
        }
        std::fflush(stdout);
    }

    void exitWrites()
    {
        putFile(typicalFile());
        // The batch is declared after the store, so it is destroyed first, within the measured
        // block.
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
