/*
 * Holds a lock file in the program folder for as long as the returned object lives; acquire()
 * tells a live holder apart from a lock that cannot be created at all.
 */
#include "platform/SingleInstance.h"

#include "settings/ProgramFolder.h"

#include <QLockFile>

std::unique_ptr<SingleInstance> SingleInstance::acquire(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(ProgramFolder::join(folder, LockFileName));
    // Age never makes a lock stale; a lock whose process is gone always is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return std::unique_ptr<SingleInstance>(new SingleInstance(std::move(lock)));
    // Only a lock held by another live process refuses the start; any other error gives an
    // unlocked object whose locked() is false.
    if (lock->error() == QLockFile::LockFailedError)
        return nullptr;
    return std::unique_ptr<SingleInstance>(new SingleInstance(nullptr));
}

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock) : m_lock(std::move(lock)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::locked() const
{
    return m_lock && m_lock->isLocked();
}
