#include "database/statementcache.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace corvane::database {
namespace {

struct IdleStatement {
    sqlite3_stmt* statement = nullptr;
    uint64_t schema = 0;  // the connection's schema changes when it was prepared
};

// Idle statements of one connection; one per text is enough for the handlers' loops. A change of
// the schema (a table dropped, say) makes the statements prepared before it stale: they are
// prepared afresh, so a statement that no longer fits fails where it would without the store.
struct Kept {
    std::unordered_map<std::string, IdleStatement> idle;
    uint64_t schemaChanges = 0;
};

// The kept connections: made with the first connection kept and freed with the last one
// released, so neither static destruction nor unloading a module that linked this unit (the
// converter is loaded for one conversion) finds it gone or leaves it behind.
std::mutex storeMutex;  // trivially destructible: usable during static destruction
std::map<sqlite3*, Kept>* connections = nullptr;  // guarded by storeMutex

// The connection's entry; null when it is not kept. Call with storeMutex held.
Kept* Find(sqlite3* connection) {
    if (connections == nullptr) {
        return nullptr;
    }
    const auto found = connections->find(connection);
    return found != connections->end() ? &found->second : nullptr;
}

bool ChangesSchema(int action) {
    switch (action) {
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_VIEW:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_DROP_TEMP_VIEW:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_VIEW:
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_ALTER_TABLE:
        case SQLITE_CREATE_VTABLE:
        case SQLITE_DROP_VTABLE:
            return true;
        default:
            return false;
    }
}

// Sees every statement the connection prepares; allows all of them and counts schema changes.
int WatchSchema(void* connection, int action, const char*, const char*, const char*, const char*) {
    if (ChangesSchema(action)) {
        std::lock_guard lock(storeMutex);
        if (Kept* kept = Find(static_cast<sqlite3*>(connection))) {
            ++kept->schemaChanges;
        }
    }
    return SQLITE_OK;
}

}  // namespace

void KeepPreparedStatements(sqlite3* connection) {
    if (connection == nullptr) {
        return;
    }
    {
        std::lock_guard lock(storeMutex);
        if (connections == nullptr) {
            connections = new std::map<sqlite3*, Kept>;
        }
        connections->try_emplace(connection);
    }
    sqlite3_set_authorizer(connection, &WatchSchema, connection);
}

void ReleasePreparedStatements(sqlite3* connection) {
    Kept kept;
    {
        std::lock_guard lock(storeMutex);
        Kept* found = Find(connection);
        if (found == nullptr) {
            return;
        }
        kept = std::move(*found);
        connections->erase(connection);
        if (connections->empty()) {
            delete connections;
            connections = nullptr;
        }
    }
    sqlite3_set_authorizer(connection, nullptr, nullptr);
    for (auto& [key, idle] : kept.idle) {
        sqlite3_finalize(idle.statement);
    }
}

std::string StatementKey(const char* sql) {
    return std::string(1, '8') + sql;
}

std::string StatementKey(const char16_t* sql) {
    std::string key(1, '6');
    for (; *sql != u'\0'; ++sql) {
        key.push_back(static_cast<char>(*sql & 0xFF));
        key.push_back(static_cast<char>(*sql >> 8));
    }
    return key;
}

sqlite3_stmt* TakeKeptStatement(sqlite3* connection, const std::string& key, bool& keeps,
                                uint64_t& schema) {
    IdleStatement taken;
    {
        std::lock_guard lock(storeMutex);
        Kept* found = Find(connection);
        keeps = found != nullptr;
        if (!keeps) {
            return nullptr;
        }
        schema = found->schemaChanges;
        const auto idle = found->idle.find(key);
        if (idle == found->idle.end()) {
            return nullptr;
        }
        taken = idle->second;
        found->idle.erase(idle);
    }
    if (taken.schema != schema) {
        sqlite3_finalize(taken.statement);
        return nullptr;
    }
    return taken.statement;
}

void ReturnStatement(sqlite3* connection, const std::string& key, sqlite3_stmt* statement,
                     uint64_t schema) {
    if (statement == nullptr) {
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    {
        std::lock_guard lock(storeMutex);
        Kept* found = Find(connection);
        if (found != nullptr && found->schemaChanges == schema &&
            found->idle.try_emplace(key, IdleStatement{statement, schema}).second) {
            return;
        }
    }
    sqlite3_finalize(statement);
}

}  // namespace corvane::database
