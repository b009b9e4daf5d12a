// FaultyDisk: a full disk for tests, without a small file system to fill.
//
// A VFS over SQLite's default one, installed as the default for the object's
// life: while the disk is "full" every write through it fails with
// SQLITE_FULL, as on a disk with no room. It can fill at once or after a
// number of syncs of one kind of file (a store's WAL: after so many saves),
// so a running game meets it in the middle of play. Only SQLite's files go
// through it. One at a time, main thread only.
#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace storetest {

namespace faulty_detail {

inline bool g_diskFull = false;
// While > 0: syncs of files whose name ends in g_countedSuffix before the disk fills.
inline int g_syncsLeft = -1;
inline std::string g_countedSuffix;
inline sqlite3_vfs* g_realVfs = nullptr;

struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool counted;
};

inline FaultyFile* Faulty(sqlite3_file* f) {
    return reinterpret_cast<FaultyFile*>(f);
}

inline int FaultyClose(sqlite3_file* f) {
    int rc = Faulty(f)->real->pMethods ? Faulty(f)->real->pMethods->xClose(Faulty(f)->real) : SQLITE_OK;
    sqlite3_free(Faulty(f)->real);
    return rc;
}
inline int FaultyRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return Faulty(f)->real->pMethods->xRead(Faulty(f)->real, p, n, o);
}
inline int FaultyWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    if (g_diskFull) return SQLITE_FULL;
    return Faulty(f)->real->pMethods->xWrite(Faulty(f)->real, p, n, o);
}
inline int FaultyTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return Faulty(f)->real->pMethods->xTruncate(Faulty(f)->real, size);
}
inline int FaultySync(sqlite3_file* f, int flags) {
    const int rc = Faulty(f)->real->pMethods->xSync(Faulty(f)->real, flags);
    if (rc == SQLITE_OK && !g_diskFull && g_syncsLeft > 0 && Faulty(f)->counted && --g_syncsLeft == 0)
        g_diskFull = true;
    return rc;
}
inline int FaultyFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Faulty(f)->real->pMethods->xFileSize(Faulty(f)->real, size);
}
inline int FaultyLock(sqlite3_file* f, int l) {
    return Faulty(f)->real->pMethods->xLock(Faulty(f)->real, l);
}
inline int FaultyUnlock(sqlite3_file* f, int l) {
    return Faulty(f)->real->pMethods->xUnlock(Faulty(f)->real, l);
}
inline int FaultyCheckReservedLock(sqlite3_file* f, int* out) {
    return Faulty(f)->real->pMethods->xCheckReservedLock(Faulty(f)->real, out);
}
inline int FaultyFileControl(sqlite3_file* f, int op, void* arg) {
    return Faulty(f)->real->pMethods->xFileControl(Faulty(f)->real, op, arg);
}
inline int FaultySectorSize(sqlite3_file* f) {
    return Faulty(f)->real->pMethods->xSectorSize(Faulty(f)->real);
}
inline int FaultyDeviceCharacteristics(sqlite3_file* f) {
    return Faulty(f)->real->pMethods->xDeviceCharacteristics(Faulty(f)->real);
}
inline int FaultyShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Faulty(f)->real->pMethods->xShmMap(Faulty(f)->real, page, size, extend, out);
}
inline int FaultyShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Faulty(f)->real->pMethods->xShmLock(Faulty(f)->real, offset, n, flags);
}
inline void FaultyShmBarrier(sqlite3_file* f) {
    Faulty(f)->real->pMethods->xShmBarrier(Faulty(f)->real);
}
inline int FaultyShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Faulty(f)->real->pMethods->xShmUnmap(Faulty(f)->real, deleteFlag);
}

inline const sqlite3_io_methods kFaultyMethods = {2,
                                                  FaultyClose,
                                                  FaultyRead,
                                                  FaultyWrite,
                                                  FaultyTruncate,
                                                  FaultySync,
                                                  FaultyFileSize,
                                                  FaultyLock,
                                                  FaultyUnlock,
                                                  FaultyCheckReservedLock,
                                                  FaultyFileControl,
                                                  FaultySectorSize,
                                                  FaultyDeviceCharacteristics,
                                                  FaultyShmMap,
                                                  FaultyShmLock,
                                                  FaultyShmBarrier,
                                                  FaultyShmUnmap,
                                                  nullptr,
                                                  nullptr};

inline int FaultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    FaultyFile* ff = Faulty(f);
    ff->base.pMethods = nullptr;
    ff->real = static_cast<sqlite3_file*>(sqlite3_malloc(g_realVfs->szOsFile));
    if (!ff->real) return SQLITE_NOMEM;
    std::memset(ff->real, 0, static_cast<size_t>(g_realVfs->szOsFile));
    int rc = g_realVfs->xOpen(g_realVfs, name, ff->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(ff->real);
        return rc;
    }
    ff->base.pMethods = &kFaultyMethods;
    const std::string file = name ? name : "";
    ff->counted =
        !g_countedSuffix.empty() && file.size() >= g_countedSuffix.size() &&
        file.compare(file.size() - g_countedSuffix.size(), g_countedSuffix.size(), g_countedSuffix) == 0;
    return SQLITE_OK;
}

}  // namespace faulty_detail

// Installs the faulty VFS as the default for the scope.
class FaultyDisk {
public:
    FaultyDisk() {
        using namespace faulty_detail;
        g_realVfs = sqlite3_vfs_find(nullptr);
        m_vfs = *g_realVfs;
        m_vfs.zName = "faulty";
        m_vfs.szOsFile = sizeof(FaultyFile);
        m_vfs.xOpen = FaultyOpen;
        m_vfs.pNext = nullptr;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FaultyDisk() {
        using namespace faulty_detail;
        Empty();
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(g_realVfs, 1);
    }

    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Every write fails from now on, as on a full disk.
    void Fill() { faulty_detail::g_diskFull = true; }
    // The disk fills right after files whose name ends in suffix (opened from
    // now on) have been synced syncs more times: a store's WAL is synced once
    // a save, so "-wal" and 1 lets the next save in and no later one.
    void FillAfterSyncs(int syncs, const std::string& suffix) {
        faulty_detail::g_countedSuffix = suffix;
        faulty_detail::g_syncsLeft = syncs;
    }
    // Room again.
    void Empty() {
        faulty_detail::g_diskFull = false;
        faulty_detail::g_syncsLeft = -1;
        faulty_detail::g_countedSuffix.clear();
    }
    bool full() const { return faulty_detail::g_diskFull; }

private:
    sqlite3_vfs m_vfs{};
};

}  // namespace storetest
