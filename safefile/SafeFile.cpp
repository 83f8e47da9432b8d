#include "safefile/SafeFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {
namespace {

// The kernel gives up on a chain of symlinks after 40 as well.
constexpr int kMaxLinks = 40;
constexpr int kMaxTempNames = 100;

TWriteFault SystemFault(int error) {
    std::array<char, 256> buffer{};
    return {::strerror_r(error, buffer.data(), buffer.size())};
}

TWriteFault NotRegular() {
    return {"It is not a regular file"};
}

// Closes the descriptor it holds when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1) : fd_(fd) {}
    TDescriptor(TDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~TDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Where the bytes go: the folder, open, and the name in it (not a symlink).
struct TTarget {
    TDescriptor folder;
    std::string name;
    std::string folderPath;
    std::optional<struct stat> existing;  // absent when no file has the name yet
};

std::pair<std::string, std::string> Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The kernel's protected-symlinks rule (fs.protected_symlinks = 1): in a sticky world-writable
// folder a symlink is followed only when it belongs to the user or to the folder's owner.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Finds the file that writing to `path` would replace, following symlinks as the kernel would.
std::optional<TWriteFault> Resolve(std::string path, TTarget& target) {
    for (int links = 0;; ++links) {
        auto [folderPath, name] = Split(path);
        if (name.empty() || name == "." || name == "..") return SystemFault(EISDIR);
        TDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0) return SystemFault(errno);
        struct stat status {};
        if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return SystemFault(errno);
            target = {std::move(folder), std::move(name), std::move(folderPath), std::nullopt};
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            if (S_ISDIR(status.st_mode)) return SystemFault(EISDIR);
            if (!S_ISREG(status.st_mode)) return NotRegular();
            target = {std::move(folder), std::move(name), std::move(folderPath), status};
            return std::nullopt;
        }
        if (links == kMaxLinks) return SystemFault(ELOOP);
        struct stat folderStatus {};
        if (::fstat(folder.get(), &folderStatus) != 0) return SystemFault(errno);
        if (!MayFollow(folderStatus, status)) return SystemFault(EACCES);
        std::string linked(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length =
            ::readlinkat(folder.get(), name.c_str(), linked.data(), linked.size());
        if (length < 0) return SystemFault(errno);
        // Changed between the two looks: someone is rewriting it; do not guess.
        if (static_cast<std::size_t>(length) >= linked.size()) return SystemFault(EAGAIN);
        linked.resize(static_cast<std::size_t>(length));
        path = linked.starts_with('/') ? linked : folderPath + "/" + linked;
    }
}

std::optional<TWriteFault> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemFault(errno);
        }
        if (n == 0) return SystemFault(EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return std::nullopt;
}

std::string TempName(std::mt19937_64& random) {
    static const char* const digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".trafo-";
    for (int i = 0; i < 12; ++i) name += digits[random() % 36];
    return name + ".tmp";
}

// The new file with its bytes, not yet in place. An anonymous file where the file system has
// them (a killed process leaves nothing behind), otherwise one with a temporary name.
class TNewFile {
public:
    TNewFile(int folder, mode_t mode) : folder_(folder), random_(std::random_device{}()) {
        fd_ = TDescriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (fd_.get() >= 0) return;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error_ = errno;
            return;
        }
        for (int i = 0; i < kMaxTempNames; ++i) {
            std::string name = TempName(random_);
            fd_ = TDescriptor(::openat(folder, name.c_str(),
                                       O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
            if (fd_.get() >= 0) {
                tempName_ = std::move(name);
                return;
            }
            if (errno != EEXIST) break;
        }
        error_ = errno;
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;
    ~TNewFile() {
        if (!tempName_.empty()) ::unlinkat(folder_, tempName_.c_str(), 0);
    }

    int fd() const { return fd_.get(); }
    int error() const { return error_; }

    // Puts the file in place of `name`, replacing what was there in one step.
    std::optional<TWriteFault> Replace(const std::string& name) {
        if (tempName_.empty()) {
            // An anonymous file gets a name of its own first: link cannot replace a file.
            const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
            for (int i = 0; i < kMaxTempNames && tempName_.empty(); ++i) {
                std::string candidate = TempName(random_);
                int linked =
                    ::linkat(AT_FDCWD, self.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW);
                if (linked != 0 && errno == ENOENT)  // no /proc: needs the privilege for this
                    linked = ::linkat(fd_.get(), "", folder_, candidate.c_str(), AT_EMPTY_PATH);
                if (linked == 0)
                    tempName_ = std::move(candidate);
                else if (errno != EEXIST)
                    return SystemFault(errno);
            }
            if (tempName_.empty()) return SystemFault(EEXIST);
        }
        if (::renameat(folder_, tempName_.c_str(), folder_, name.c_str()) != 0)
            return SystemFault(errno);
        tempName_.clear();
        return std::nullopt;
    }

private:
    int folder_;
    std::mt19937_64 random_;
    TDescriptor fd_;
    int error_ = 0;
    std::string tempName_;  // while it has a name that is not the target's
};

}  // namespace

std::optional<TWriteFault> WriteFileSafely(const std::string& path, std::string_view bytes) {
    if (path.empty()) return SystemFault(ENOENT);
    TTarget target;
    if (auto fault = Resolve(path, target)) return fault;
    // A file the user may not write is not replaced either, as opening it for writing would not.
    if (target.existing &&
        ::faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0)
        return SystemFault(errno);

    // A new file as the user's umask makes it; a replaced one keeps its permissions (not set-id
    // bits, which a rewritten file must not inherit).
    const mode_t mode = target.existing ? (target.existing->st_mode & 0777) : 0666;
    TNewFile file(target.folder.get(), mode);
    if (file.fd() < 0) return SystemFault(file.error());
    if (target.existing && ::fchmod(file.fd(), mode) != 0) return SystemFault(errno);
    if (auto fault = WriteAll(file.fd(), bytes)) return fault;
    if (::fsync(file.fd()) != 0) return SystemFault(errno);
    if (auto fault = file.Replace(target.name)) return fault;
    // The rename itself reaches the disk only with the folder.
    if (::fsync(target.folder.get()) != 0) return SystemFault(errno);
    return std::nullopt;
}

}  // namespace safefile
