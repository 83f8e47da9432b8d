#pragma once
// Places a file can be written to, ordinary and hostile, made in a scratch folder for the tests of
// every writer (the safe writer itself, Save, the companion's --pdf, --qrp and --open's OUT).
// A test adds the rows of AddTargetRows() to its table, prepares the row's target, lets its writer
// write there as WriterUid() (an ordinary user also when the tests run as root, so that folder
// permissions count) and checks the outcome with CheckOutcome().

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace write_targets {

enum class Kind {
    Absent,
    Regular,
    ReadOnlyFolder,
    FullDisk,
    Device,
    Fifo,
    Socket,
    Folder,
    ForeignSymlinkInSticky,
    OwnSymlinkInSticky,
    ForeignFolderSymlinkInSticky,  // the planted link stands for a folder on the way
};

constexpr uid_t kNobody = 65534;
constexpr uid_t kStranger = 12345;  // owns the planted symlink
inline const QByteArray kOldBytes = "the old file, which must survive a failed write\n";

// The user the writers run as: the tests' own, or nobody when they run as root.
inline uid_t WriterUid() {
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}

// For QProcess::setChildProcessModifier: the child drops to WriterUid().
inline void BecomeWriter() {
    if (::geteuid() != 0) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        ::_exit(127);
}

// Runs `write` in a child process as WriterUid() and hands back the text it returns (a fault's
// message, empty when none); nullopt when the child did not end normally.
inline std::optional<QByteArray> RunAsWriter(const std::function<QByteArray()>& write) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        BecomeWriter();
        const QByteArray text = write();
        const bool sent =
            ::write(channel[1], text.constData(), std::size_t(text.size())) == ssize_t(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

// Adds the columns `kind` and `explanation` (the system's reason, empty when the write succeeds).
inline void AddTargetRows() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("absent") << Kind::Absent << QString();
    QTest::newRow("regular file, replaced with its mode") << Kind::Regular << QString();
    QTest::newRow("read-only folder")
        << Kind::ReadOnlyFolder << QStringLiteral("Permission denied");
    QTest::newRow("full disk") << Kind::FullDisk << QStringLiteral("No space left on device");
    QTest::newRow("device node") << Kind::Device << QStringLiteral("It is not a regular file");
    QTest::newRow("FIFO without reader")
        << Kind::Fifo << QStringLiteral("It is not a regular file");
    QTest::newRow("socket") << Kind::Socket << QStringLiteral("It is not a regular file");
    QTest::newRow("folder") << Kind::Folder << QStringLiteral("Is a directory");
    QTest::newRow("foreign symlink in a sticky folder")
        << Kind::ForeignSymlinkInSticky << QStringLiteral("Permission denied");
    QTest::newRow("own symlink in a sticky folder is followed")
        << Kind::OwnSymlinkInSticky << QString();
    QTest::newRow("foreign symlink to a folder, in a sticky folder")
        << Kind::ForeignFolderSymlinkInSticky << QStringLiteral("Permission denied");
}

// One row's target in its own scratch folder; unmounts what it mounted.
class TTarget {
public:
    explicit TTarget(Kind kind) : kind_(kind) {
        QVERIFY(scratch_.isValid());
        const uid_t writer = WriterUid();
        folder_ = scratch_.path() + QStringLiteral("/folder");
        QVERIFY(QDir().mkdir(folder_));
        QCOMPARE(::chmod(QFile::encodeName(scratch_.path()), 0755), 0);
        path_ = folder_ + QStringLiteral("/target");
        real_ = path_;
        switch (kind) {
            case Kind::Absent:
                break;
            case Kind::Regular:
            case Kind::ReadOnlyFolder:
                WriteOld(path_, 0640);
                break;
            case Kind::FullDisk:
                if (::geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(folder_), "tmpfs", 0,
                                                "size=8k,mode=0755") != 0)
                    QSKIP("a small tmpfs cannot be mounted here (needs root)");
                mounted_ = true;
                WriteOld(path_, 0644);
                FillDisk();
                break;
            case Kind::Device:
                path_ = real_ = QStringLiteral("/dev/full");
                break;
            case Kind::Fifo:
                QCOMPARE(::mkfifo(QFile::encodeName(path_), 0666), 0);
                break;
            case Kind::Socket: {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                const QByteArray name = QFile::encodeName(path_);
                QVERIFY(name.size() < qsizetype(sizeof address.sun_path));
                std::copy(name.begin(), name.end(), address.sun_path);
                QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                ::close(fd);
                break;
            }
            case Kind::Folder:
                QVERIFY(QDir().mkdir(path_));
                break;
            case Kind::ForeignSymlinkInSticky:
            case Kind::OwnSymlinkInSticky:
            case Kind::ForeignFolderSymlinkInSticky: {
                if (::geteuid() != 0) QSKIP("planting another user's symlink needs root");
                // The user's own file in a folder of theirs, which a planted link must not reach.
                const QString home = scratch_.path() + QStringLiteral("/home");
                QVERIFY(QDir().mkdir(home));
                QCOMPARE(::chown(QFile::encodeName(home), writer, writer), 0);
                real_ = home + QStringLiteral("/victim");
                WriteOld(real_, 0644);
                const bool folderLink = kind == Kind::ForeignFolderSymlinkInSticky;
                link_ = folderLink ? folder_ + QStringLiteral("/home") : path_;
                QVERIFY(QFile::link(folderLink ? home : real_, link_));
                if (folderLink) path_ = link_ + QStringLiteral("/victim");
                const uid_t owner = kind == Kind::OwnSymlinkInSticky ? writer : kStranger;
                QCOMPARE(::lchown(QFile::encodeName(link_), owner, owner), 0);
                break;
            }
        }
        const bool sticky = kind == Kind::ForeignSymlinkInSticky ||
                            kind == Kind::OwnSymlinkInSticky ||
                            kind == Kind::ForeignFolderSymlinkInSticky;
        const mode_t folderMode = kind == Kind::ReadOnlyFolder ? 0555 : sticky ? 01777 : 0755;
        if (!sticky) QCOMPARE(::chown(QFile::encodeName(folder_), writer, writer), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder_), folderMode), 0);
        before_ = Listing();
        ready_ = true;
    }
    ~TTarget() {
        if (mounted_) ::umount(QFile::encodeName(folder_));
    }

    bool ready() const { return ready_; }
    QString path() const { return path_; }

    // The write went as `explanation` says: with none, the new bytes (starting with `prefix`)
    // are in place; otherwise what was there is untouched. Nothing is left beside it either way.
    void CheckOutcome(const QString& explanation, const QByteArray& prefix) const {
        struct stat status {};
        const QByteArray real = QFile::encodeName(real_);
        switch (kind_) {
            case Kind::Device:
                QCOMPARE(::stat(real, &status), 0);
                QVERIFY(S_ISCHR(status.st_mode));
                return;
            case Kind::Fifo:
            case Kind::Socket:
            case Kind::Folder:
                QCOMPARE(::lstat(real, &status), 0);
                QVERIFY(S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ||
                        S_ISDIR(status.st_mode));
                QCOMPARE(Listing(), before_);
                return;
            default:
                break;
        }
        QFile file(real_);
        if (explanation.isEmpty()) {
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(real_));
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.startsWith(prefix), bytes.left(40).constData());
            QCOMPARE(::stat(real, &status), 0);
            QCOMPARE(status.st_mode & 07777, kind_ == Kind::Regular ? 0640u : 0644u);
        } else if (kind_ != Kind::Absent) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), kOldBytes);
        }
        if (!link_.isEmpty()) {
            QCOMPARE(::lstat(QFile::encodeName(link_), &status), 0);
            QVERIFY(S_ISLNK(status.st_mode));
        }
        QStringList expected = before_;
        if (kind_ == Kind::Absent && explanation.isEmpty())
            expected = QStringList{QStringLiteral("target")};
        QCOMPARE(Listing(), expected);
    }

private:
    void WriteOld(const QString& name, mode_t mode) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(kOldBytes), kOldBytes.size());
        file.close();
        const QByteArray encoded = QFile::encodeName(name);
        QCOMPARE(::chown(encoded, WriterUid(), WriterUid()), 0);
        QCOMPARE(::chmod(encoded, mode), 0);
    }
    // Takes what the old file left free, so that no new bytes fit, however few.
    void FillDisk() {
        QFile filler(folder_ + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    QStringList Listing() const {
        return QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot);
    }

    Kind kind_;
    QTemporaryDir scratch_;
    QString folder_;
    QString path_;  // what the writer is told
    QString real_;  // where the bytes end up (the link's target)
    QString link_;  // the planted symlink, if any
    QStringList before_;
    bool mounted_ = false;
    bool ready_ = false;
};

}  // namespace write_targets

Q_DECLARE_METATYPE(write_targets::Kind)
