#pragma once
// Data of the conference report of the sub-assessment adjustments (1921): for companies and a range
// of references, the adjustments, the adjustments with their documents (1923) and the entry or exit
// each document came from, the process information (1922, of sub-assessment 3 only) and the totals
// per code and per code and description. The host's report binds the five data sets.

#include <string>
#include <vector>

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TCheckBox;
class TCustomEdit;
class TOKA_BASE_TTIPOSUBAPURACAOMGR;

class TSQLRelAjuste1921 : public TComponent {
  KVT_CLASS(TSQLRelAjuste1921, TComponent)

 public:
  explicit TSQLRelAjuste1921(TComponent* prOwner);

  // Company codes separated by commas; what is not a code is left out.
  void SetCodEmp(const std::string& prCodEmp);
  // Date or month/year edits: the months of their dates bound BDREFERENCIA (inclusive).
  void SetDataIni(TCustomEdit* prEdit) { FEditDataIni = prEdit; }
  void SetDataFim(TCustomEdit* prEdit) { FEditDataFim = prEdit; }
  // 0 = every sub-assessment.
  void SetCodSubApu(int prCodSubApu) { FCodSubApu = prCodSubApu; }
  // Code edits (handed, not owned); a multi-selection edit holds its codes separated by commas.
  void setCodAjuste(TCustomEdit* prEdit) { FEditCodAjuste = prEdit; }
  void setCodParticipante(TCustomEdit* prEdit) { FEditParticipante = prEdit; }
  void setCodProduto(TCustomEdit* prEdit) { FEditProduto = prEdit; }
  void setCodNCM(TCustomEdit* prEdit) { FEditNCM = prEdit; }
  void setApuracao1922(TCheckBox* prCheck) { FCheck1922 = prCheck; }
  void setTotCodAjuste(TCheckBox* prCheck) { FCheckTotCodAjuste = prCheck; }
  void setTotCodAjusteDesc(TCheckBox* prCheck) { FCheckTotCodAjusteDesc = prCheck; }
  void setDocumentoFiscais1923(TCheckBox* prCheck) { FCheck1923 = prCheck; }
  // Puts another sub-assessment registry in place (handed, not owned).
  void setDAOSubApuracao(TOKA_BASE_TTIPOSUBAPURACAOMGR* prDAO) { FDAOSubApuracao = prDAO; }

  // Opens, in order, the adjustments, the adjustments with documents, the process information,
  // the totals per code and per code and description (the last three when their boxes are
  // ticked), then links them. No company raises.
  void Execute();

  TSQLMGR* GetSQLDados1921() const { return FSQLDados1921; }
  TSQLMGR* GetSQLDados1921_1923() const { return FSQLDados1921_1923; }
  TSQLMGR* GetSQLDados1922() const { return FSQLDados1922; }
  TSQLMGR* GetSQLTotais() const { return FSQLTotais; }
  TSQLMGR* GetSQLTotaisDesc() const { return FSQLTotaisDesc; }
  TOKA_BASE_TTIPOSUBAPURACAOMGR* GetDAOSubApuracao() const { return FDAOSubApuracao; }

 private:
  void SQLDados1921();
  void SQLDados1921_1923();
  void SQLDados1922();
  void SQLTotais();
  void SQLTotaisDesc();
  // The totals per company and code, and with prDescricao per complementary description too.
  TTextoSQL SQLTotaisPor(bool prDescricao) const;
  void GravaDados();

  // The conditions over the adjustments (alias a), each after " and ": references, companies,
  // sub-assessment when given and, with prCodigos, the adjustment codes when given.
  TTextoSQL Condicoes(bool prCodigos) const;
  int Referencia(TCustomEdit* prEdit) const;
  bool Marcado(TCheckBox* prCheck) const;

  TOKA_BASE_TTIPOSUBAPURACAOMGR* FDAOSubApuracao = nullptr;  // created here (component child) or handed
  TSQLMGR* FSQLDados1921 = nullptr;                          // owned
  TSQLMGR* FSQLDados1921_1923 = nullptr;                     // owned
  TSQLMGR* FSQLDados1922 = nullptr;                          // owned
  TSQLMGR* FSQLTotais = nullptr;                             // owned
  TSQLMGR* FSQLTotaisDesc = nullptr;                         // owned
  TStringListSQL FSQL;

  std::vector<int> FEmpresas;
  int FCodSubApu = 0;
  TCustomEdit* FEditDataIni = nullptr;  // handed
  TCustomEdit* FEditDataFim = nullptr;
  TCustomEdit* FEditCodAjuste = nullptr;
  TCustomEdit* FEditParticipante = nullptr;
  TCustomEdit* FEditProduto = nullptr;
  TCustomEdit* FEditNCM = nullptr;
  TCheckBox* FCheck1922 = nullptr;
  TCheckBox* FCheckTotCodAjuste = nullptr;
  TCheckBox* FCheckTotCodAjusteDesc = nullptr;
  TCheckBox* FCheck1923 = nullptr;
};

}  // namespace escrita
