// The script of a dialog with an engine of its own.
function OwnAnswer() { return "own"; }
