#pragma once
// The company's registry of SAT equipment (OKA_BASE_TEQUIPASAT): serial number, till and period of
// activity of each device that issues CF-e SAT coupons. The manager is also the SAT complementary
// data of an outgoing entry (host screen "TfrDadosSpedSATCFe"), finds registered equipment whose
// period overlaps a given one, and stages, checks and commits the equipment of imports.

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCustomEdit;
class TMaskEdit;
class TLancamentoPadraoMGR;

class TOKA_BASE_TEQUIPASAT : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_BASE_TEQUIPASAT, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CODEQUIPSAT)
  KVT_COLUNA_STRING(NRSERIE)
  KVT_COLUNA_INTEGER(NRCAIXA)
  KVT_COLUNA_DATA(DATAINIOBRI)
  KVT_COLUNA_DATA(DATAFIMOBRI)
};

class TOKA_BASE_TEQUIPASATMGR : public TOKA_BASE_TEQUIPASAT {
  KVT_CLASS(TOKA_BASE_TEQUIPASATMGR, TOKA_BASE_TEQUIPASAT)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TEQUIPASAT)

  // Dataset "tbOKA_BASE_TEQUIPASAT" on "dmYKCadastro" (prCad) or "dmYKConsulta"; import posting
  // with prIntegracao, and then with prHugeFileForTpIntegracao the session table
  // TMP_OKA_BASE_TEQUIPASAT_TEMP (packets of 2000, a new session).
  static TOKA_BASE_TEQUIPASATMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                            bool prHugeFileForTpIntegracao);

  bool Inicializa() override;

  // Screen links (handed by the host screen, never freed here). SetCODEMP with an edit is the
  // company edit; with a number it writes the column.
  using TOKA_BASE_TEQUIPASAT::SetCODEMP;
  void SetCODEMP(TCustomEdit* prEdit) { setEditCODEMP(prEdit); }
  void SetCODEQUIPSAT_MGR(TCustomEdit* prEdit) { FCODEQUIPSAT_MGR = prEdit; }
  void SetCNPJDESTCFE_MGR(TMaskEdit* prEdit) { FCNPJDESTCFE_MGR = prEdit; }
  void SetVLRTOTPIS_MGR(TCustomEdit* prEdit) { FVLRTOTPIS_MGR = prEdit; }
  void SetVLRTOTCOFINS_MGR(TCustomEdit* prEdit) { FVLRTOTCOFINS_MGR = prEdit; }
  void SetVLRTOTPISST_MGR(TCustomEdit* prEdit) { FVLRTOTPISST_MGR = prEdit; }
  void SetVLRTOTCOFINSST_MGR(TCustomEdit* prEdit) { FVLRTOTCOFINSST_MGR = prEdit; }
  void SetVLRTOTOUT_MGR(TCustomEdit* prEdit) { FVLRTOTOUT_MGR = prEdit; }
  // The outgoing entry edited on the screen (only an exit manager is acted on), its issue date and
  // its serial number (kept only).
  void SetLancamentoDAO(TLancamentoPadraoMGR* prDAO) { FLancamentoDAO = prDAO; }
  void SetDataEmissao(TDateTime prData) { FDataEmissao = prData; }
  void SetNRSERIELANCAMENTO(const std::string& prSerie) { FNRSERIELANCAMENTO = prSerie; }
  const std::string& GetNRSERIELANCAMENTO() const { return FNRSERIELANCAMENTO; }

  // Entry -> screen: equipment code (when above 0), recipient document (CPF or CNPJ mask by its
  // length) and the five totals.
  void CarregarDados() override;
  // Screen -> entry. Refused with a warning, storing nothing, when the current equipment's period
  // ended before the issue date or when a total is not a number. The recipient document is stored
  // as its digits.
  void SetDados() override;
  void Show(TComponent* prOwner) override;

  // Opens the company's equipment (every company's with 0).
  void GetSelectConsulta(int prCodEmp);
  // Opens one equipment (the whole registry unless both numbers are above 0).
  void GetSelect_Edit(int prCodEmp, int prCodEquipSAT);
  // Opens the company's equipment of a serial number and till (every one of the company when the
  // serial number is empty or the till is -1).
  void GetConsultaEquipamentosExistentes(int prCodEmp, const std::string& prSerie, int prCaixa);
  // Loads the lookup of the company's registered equipment (owned) and joins the consultation list.
  void SetDAOEquipamentosSATExistentes(int prCodEmp);
  TOKA_BASE_TEQUIPASATMGR* GetDAOEquipamentosSATExistentes() const { return FDAOEquipamentosSATExistentes; }
  // Joins the consultation list unless it holds an object of exactly this class (for a manager on
  // a session table, only an object with a session above 0 counts).
  void AdicionarListaDAOConsulta();

  // The code of the registered equipment of this serial number and till whose period overlaps the
  // one given (an end 0 is open), 0 when none.
  int GetCodEquipSatExistente(const std::string& prNrSerie, int prNrCaixa, TDateTime prDataIniObri,
                              TDateTime prDataFimObri);
  // Whether the company has exits issued after prDataTermino on equipment of this serial number.
  bool ExistemLancamentosPosterioresComEquipamento(int prCodEmp, const std::string& prNumSerie,
                                                   TDateTime prDataTermino);
  // A new equipment code of the company from the application server.
  static int GetCODEQUIPSAT_Servidor(int prCodEmp, int prChave);
  // The first of prQtd new equipment codes of the company (one block), 0 for none.
  static int GetCODEQUIPSAT_Servidor(int prCodEmp, int prChave, int prQtd);

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // Runs SP_INSERT_OR_UPDATE_TEQUIPSAT for the session; false, with the database's text in
  // GetErroGravacao and nothing written, when it fails.
  bool GravaTemporarioNaBase() override;
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;
  std::string GetSQLInconsistencias_HugeFile() override;

private:
  TLancamentoPadraoMGR* FLancamentoDAO = nullptr;
  TDateTime FDataEmissao;
  std::string FNRSERIELANCAMENTO;
  TOKA_BASE_TEQUIPASATMGR* FDAOEquipamentosSATExistentes = nullptr;
  TCustomEdit* FCODEQUIPSAT_MGR = nullptr;
  TMaskEdit* FCNPJDESTCFE_MGR = nullptr;
  TCustomEdit* FVLRTOTPIS_MGR = nullptr;
  TCustomEdit* FVLRTOTCOFINS_MGR = nullptr;
  TCustomEdit* FVLRTOTPISST_MGR = nullptr;
  TCustomEdit* FVLRTOTCOFINSST_MGR = nullptr;
  TCustomEdit* FVLRTOTOUT_MGR = nullptr;
};

}  // namespace escrita
