// Placeholder until the forms land.
