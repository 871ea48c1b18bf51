#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running copy per program folder: a lock file in the folder, held for the whole run.
// The lock of a copy that crashed or was killed is stale (its process is gone) and does not
// block the next start; a copy started from another folder is another program.
class SingleInstance final
{
public:
    static inline const QString LockFileName = QStringLiteral("VMRA.lock");

    // Takes the lock of folder; nothing when another copy holds it. When the lock cannot be
    // made at all (a read-only folder), the copy runs unlocked rather than not at all.
    static std::unique_ptr<SingleInstance> acquire(const QString &folder);

    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool locked() const;

private:
    explicit SingleInstance(std::unique_ptr<QLockFile> lock);
    std::unique_ptr<QLockFile> m_lock;
};
