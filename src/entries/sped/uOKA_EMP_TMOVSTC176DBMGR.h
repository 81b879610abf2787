#pragma once
// ICMS-ST reimbursement of outgoing product lines (register C176, OKA_EMP_TMOVSTC176): the last
// incoming document of the goods, several rows per product line numbered by BDORDEMC176; the
// review button, the import check, the session's inconsistency query and the linking of the
// participants by the application server. TImportacaoLancamentoC176 is the importers' writer.

#include <string>
#include <utility>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TSQLMGR;
class TTERCEIROMGR;

class TOKA_EMP_TMOVSTC176 : public TDAOFactoryLancamentoItensProdutoMGR {
  KVT_CLASS(TOKA_EMP_TMOVSTC176, TDAOFactoryLancamentoItensProdutoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensProdutoMGR)

  KVT_COLUNA_INTEGER(ORDEMC176)
  KVT_COLUNA_INTEGER(MODELO)
  KVT_COLUNA_INTEGER(NUM_DOC_ULT_E)
  KVT_COLUNA_STRING(SER_ULT_E)
  KVT_COLUNA_DATA(DT_ULT_E)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_CURRENCY(QUANT_ULT_E)
  KVT_COLUNA_CURRENCY(VL_UNIT_ULT_E)
  KVT_COLUNA_CURRENCY(VL_UNIT_BC_ST)
  KVT_COLUNA_STRING(CHAVE_NFE_ULT_E)
  KVT_COLUNA_INTEGER(NUM_ITEM_ULT_E)
  KVT_COLUNA_CURRENCY(VL_UNIT_BC_ICMS_ULT_E)
  KVT_COLUNA_CURRENCY(ALIQ_ICMS_ULT_E)
  KVT_COLUNA_CURRENCY(VL_UNIT_LIM_BC_ICMS_ULT_E)
  KVT_COLUNA_CURRENCY(VL_UNIT_ICMS_ULT_E)
  KVT_COLUNA_CURRENCY(ALIQ_ST_ULT_E)
  KVT_COLUNA_CURRENCY(VL_UNIT_RES)
  // The register's codes 1, 2, 3 stored as 0, 1, 2.
  KVT_COLUNA_INTEGER(COD_RESP_RET)
  KVT_COLUNA_INTEGER(ORDEMMOTRES)
  KVT_COLUNA_STRING(CHAVE_NFE_RET)
  KVT_COLUNA_INTEGER(CODTER_NFE)
  KVT_COLUNA_STRING(SER_NFE_RET)
  KVT_COLUNA_INTEGER(NUM_NFE_RET)
  KVT_COLUNA_CURRENCY(ITEM_NFE_RET)
  KVT_COLUNA_INTEGER(COD_DA)
  KVT_COLUNA_STRING(NUM_DA)
  KVT_COLUNA_CURRENCY(VL_UNIT_RES_FC)
};

class TOKA_EMP_TMOVSTC176MGR : public TOKA_EMP_TMOVSTC176 {
  KVT_CLASS(TOKA_EMP_TMOVSTC176MGR, TOKA_EMP_TMOVSTC176)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSTC176)

  // OKA_EMP_TMOVSTC176 (its session table with prHugeFileForTpIntegracao during imports, packets
  // of 2000), dataset "tbOKA_EMP_TMOVSTC176"; in memory numbered by BDORDEMC176 with prMemory, else
  // post mode 1 with prIntegracao (without a session: the empty structure with the participants'
  // import columns), else 0.
  static TOKA_EMP_TMOVSTC176MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao,
                                           bool prHugeFileForTpIntegracao);

  // Declares the participant columns of the import: BDCODTER with BDALTCODTER and BDCODTER_NFE with
  // BDALTCODTER_NFE.
  bool Inicializa() override;
  const std::vector<std::pair<std::string, std::string>>& GetCamposParticipante() const { return FCamposParticipante; }

  void Show(TComponent* prOwner);
  // "Não há dados a serem importados!" without rows, else the grid "TfrImportacaoGrid_C176".
  void ShowGridImportacao(TComponent* prSender);
  // Review button of the C176 rows of a product line (prDaoMovPro).
  static void ClickC176(TComponent* prOwner, TDAOFactory* prDaoMovPro);
  // Asks the server to link the participants of the session's staged rows.
  void VincularParticipanteRetencao();
  // The first failing rule of the current row, as one attention item.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // The server's findings of type 16 on the session's staged exits.
  std::string GetSQLInconsistencias() override;
  // Staged rows are copied by the commit of the exits session under the exit's final key.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }

private:
  // Whether a participant is unknown or inconsistent for the import (the participants' session).
  bool ParticipanteInconsistente(int prCodTer);
  std::vector<std::pair<std::string, std::string>> FCamposParticipante;
  TTERCEIROMGR* FDAOTerceiro = nullptr;  // made on first use, owned as a component
};

// Writer of the importers: reset, set the values of one C176 line, SetRegistro. Every line appends
// a row, numbered 1, 2, 3 ... within its product line (company, key, item and product order).
// Not given: -1 for numbers, currency and dates, "#" for texts; a value not given is not written.
class TImportacaoLancamentoC176 {
public:
  // The reason registry (OKA_BASE_TTABMOTRES) is opened now and kept by the writer.
  explicit TImportacaoLancamentoC176(TComponent* prOwner = nullptr);
  ~TImportacaoLancamentoC176();
  TImportacaoLancamentoC176(const TImportacaoLancamentoC176&) = delete;
  TImportacaoLancamentoC176& operator=(const TImportacaoLancamentoC176&) = delete;

  void SetDAOC176(TOKA_EMP_TMOVSTC176MGR* p) { FDao = p; }
  // Another lookup of the reasons to use (handed, not owned).
  void SetDAOMotresExistente(TSQLMGR* p) { FMotres = p; }

  // The line's values back to not given; the counter and the last product line are kept.
  void InicializaVariaveis();

  void SetCodEmpLay(int p) { FCodEmp = p; }
  void SetChaveLay(int p) { FChave = p; }
  void SetOrdemLay(int p) { FOrdem = p; }
  void SetOrdemProLay(int p) { FOrdemPro = p; }
  void SetModeloLay(int p) { FModelo = p; }
  void SetNum_Doc_Ult_ELay(int p) { FNumDocUltE = p; }
  void SetSer_Ult_ELay(const std::string& p) { FSerUltE = p; }
  void SetDt_Ult_ELay(TDateTime p) { FDtUltE = p; }
  void SetCodTerLay(int p) { FCodTer = p; }
  void SetNomeTerLay(const std::string& p) { FNomeTer = p; }
  void SetCgcTerLay(const std::string& p) { FCgcTer = p; }
  void SetIETerLay(const std::string& p) { FIETer = p; }
  void SetQuant_Ult_ELay(Currency p) { FQuantUltE = p; }
  void SetVL_UNIT_ULT_ELay(Currency p) { FVlUnitUltE = p; }
  void SetVL_UNIT_BC_STLay(Currency p) { FVlUnitBcSt = p; }
  void SetCHAVE_NFE_ULT_ELay(const std::string& p) { FChaveNfeUltE = p; }
  void SetNUM_ITEM_ULT_ELay(int p) { FNumItemUltE = p; }
  void SetVL_UNIT_BC_ICMS_ULT_ELay(Currency p) { FVlUnitBcIcmsUltE = p; }
  void SetALIQ_ICMS_ULT_ELay(Currency p) { FAliqIcmsUltE = p; }
  void SetVL_UNIT_LIM_BC_ICMS_ULT_ELay(Currency p) { FVlUnitLimBcIcmsUltE = p; }
  void SetVL_UNIT_ICMS_ULT_ELay(Currency p) { FVlUnitIcmsUltE = p; }
  void SetALIQ_ST_ULT_ELay(Currency p) { FAliqStUltE = p; }
  void SetVL_UNIT_RESLay(Currency p) { FVlUnitRes = p; }
  void SetCOD_RESP_RETLay(int p) { FCodRespRet = p; }
  void SetCodMotresLay(int p) { FCodMotres = p; }
  void SetCHAVE_NFE_RETLay(const std::string& p) { FChaveNfeRet = p; }
  void SetCodTerNFeLay(int p) { FCodTerNFe = p; }
  void SetNomeTerNFeLay(const std::string& p) { FNomeTerNFe = p; }
  void SetCGCTerNFeLay(const std::string& p) { FCgcTerNFe = p; }
  void SetIETerNFeLay(const std::string& p) { FIETerNFe = p; }
  void SetSER_NFE_RETLay(const std::string& p) { FSerNfeRet = p; }
  void SetNUM_NFE_RETLay(int p) { FNumNfeRet = p; }
  void SetITEM_NFE_RETLay(Currency p) { FItemNfeRet = p; }
  void SetCOD_DALay(int p) { FCodDa = p; }
  void SetNUM_DALay(const std::string& p) { FNumDa = p; }
  void SetVL_UNIT_RES_FCP_ST_Lay(Currency p) { FVlUnitResFc = p; }

  // Appends and posts one row (see the class comment); the retention responsible is written as the
  // given code minus 1, the reason as its registry order, both participants marked to be linked.
  void SetRegistro();

  int GetOrdemC176() const { return FOrdemC176; }

private:
  TOKA_EMP_TMOVSTC176MGR* FDao = nullptr;
  TSQLMGR* FMotres = nullptr;
  TSQLMGR* FMotresProprio = nullptr;  // created with the writer, freed by it
  int FCodEmp = -1, FChave = -1, FOrdem = -1, FOrdemPro = -1;
  int FModelo = -1, FNumDocUltE = -1;
  std::string FSerUltE = "#";
  TDateTime FDtUltE{-1};
  int FCodTer = -1;
  std::string FNomeTer = "#", FCgcTer = "#", FIETer = "#";
  Currency FQuantUltE = -1, FVlUnitUltE = -1, FVlUnitBcSt = -1;
  std::string FChaveNfeUltE = "#";
  int FNumItemUltE = -1;
  Currency FVlUnitBcIcmsUltE = -1, FAliqIcmsUltE = -1, FVlUnitLimBcIcmsUltE = -1, FVlUnitIcmsUltE = -1,
           FAliqStUltE = -1, FVlUnitRes = -1;
  int FCodRespRet = -1, FCodMotres = -1;
  std::string FChaveNfeRet = "#";
  int FCodTerNFe = -1;
  std::string FNomeTerNFe = "#", FCgcTerNFe = "#", FIETerNFe = "#", FSerNfeRet = "#";
  int FNumNfeRet = -1;
  Currency FItemNfeRet = -1;
  int FCodDa = -1;
  std::string FNumDa = "#";
  Currency FVlUnitResFc = -1;
  // The counter and the product line of the last row written.
  int FOrdemC176 = 0;
  int FOrdemProAnt = 0, FCodEmpAnt = -1, FChaveAnt = -1, FOrdemAnt = -1;
};

}  // namespace escrita
