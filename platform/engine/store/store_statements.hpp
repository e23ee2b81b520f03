#pragma once
// The statements a running store keeps prepared. Internal to the store.

#include "platform/engine/store/sqlite_handle.hpp"
#include "platform/engine/store/sqlite_store.hpp"

namespace engine {

struct SqliteStore::Statements {
  store_detail::StmtHandle begin;
  store_detail::StmtHandle upsert;  // ?1 key, ?2 value
  store_detail::StmtHandle commit;
  store_detail::StmtHandle rollback;
};

}  // namespace engine
