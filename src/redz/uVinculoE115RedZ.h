#pragma once
// The E115 link manager of the Redução Z lines by CFOP: owned by the lines' manager, whose current
// line (and its reading, the lines' parent) the E115 generation reads.

namespace escrita {

class TOKA_EMP_TREDZVARCFOPMGR;
class TTOL_OKA_EMP_TREDZE115MGR;

// The link manager the lines' manager owns, created on first use (editing module with prCad,
// import posting with prIntegracao).
TTOL_OKA_EMP_TREDZE115MGR* GetVinculoE115RedZ(TOKA_EMP_TREDZVARCFOPMGR* prLinhas, bool prCad, bool prIntegracao);

}  // namespace escrita
