// The target that makes the Qt headers' precompiled form for the test programs needs one source
// of its own; everything it holds comes from the precompiled header.
