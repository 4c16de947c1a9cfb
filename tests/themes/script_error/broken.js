function Broken( {
