#pragma once
// Manager of the codes of adjustments that come from documents (C197, D197): consultations by
// state, fixed code lists of São Paulo and Santa Catarina, the condition of the code-search edit
// and the maintenance script that turns the official code list into a distribution script.

#include <string>
#include <vector>

#include "core/uOKA_BASE_TTABCODAJUDB.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TfrStatusProcesso;

class TOKA_BASE_TTABCODAJUMGR : public TOKA_BASE_TTABCODAJU {
  KVT_CLASS(TOKA_BASE_TTABCODAJUMGR, TOKA_BASE_TTABCODAJU)
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABCODAJU)

  // "dmYKCadastro" when Cadastro, else "dmYKConsulta"; dataset "TBOKA_BASE_TTABCODAJU".
  static TOKA_BASE_TTABCODAJUMGR* CreateMGR(TComponent* AOwner, bool Cadastro);

  // Clears the line fields and the status frame of the maintenance script.
  bool Inicializa() override;
  ~TOKA_BASE_TTABCODAJUMGR() override;

  // Codes with their state's abbreviation: of state prCodUf (0: every state) ...
  void getConsulta(int prCodUf);
  // ... or of the state whose abbreviation is prSiglaUf.
  void getConsulta(const std::string& prSiglaUf);
  // Every code (with its state's abbreviation) meeting the condition, when one is given.
  void Select_LoadDaoSelect(const TTextoSQL& prCodAju);
  // The two São Paulo codes of the CAT plan.
  void GetSelectCATSP();
  // The Santa Catarina sub-assessment codes.
  void GetSelectSEFSCSubApuracao();
  // The condition the code-search edit adds for the company's state prCod: that state when it
  // publishes its own table of document adjustment codes, else the codes without state.
  static std::string GetUFEmpresaSearch(int prCod);

  // Maintenance script: reads the official code list prArquivo (code|description|start|end, dates
  // ddmmyyyy) and writes, under the configured program folder, "Temp/CodAjuste.txt" with an update
  // for each code already stored with the same description and an insert for each other code. The
  // database is not changed. Lines whose code is not ten characters, whose prefix is not two
  // digits or whose dates are not ddmmyyyy are skipped. Answers false (after an error message)
  // when the run failed; nothing is written then.
  bool ImportarArquivo(const std::string& prArquivo);
  // Where the script is written.
  static std::string ArquivoScriptCodAjuste();

  std::vector<std::string> ArrCampos;

private:
  TfrStatusProcesso* FStatus = nullptr;
  void Notification(TComponent* prComponent, TOperation prOperation) override;
};

}  // namespace escrita
