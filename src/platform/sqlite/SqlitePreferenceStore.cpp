// The SQLite-backed preference store lands here.
