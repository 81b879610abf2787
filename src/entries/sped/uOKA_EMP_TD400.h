#pragma once
// Daily movement summary of passenger transport tickets of an exit (OKA_EMP_TD400SAI, one row per
// exit) with its cancelled documents (D411 / D301, OKA_EMP_TD411SAI) and its values by municipality
// of origin (D420 / D310, OKA_EMP_TD420SAI). The exit screen edits them through the summary
// manager; the EFD importer stages them in their session tables and the confirmation moves them.
// Detail rows carry BDORDEM, a row number from the table's sequence (they have no natural key).

#include <string>
#include <vector>

#include "entries/headers/DadosComplementaresPadrao.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TEdit_Numerico_Padrao_KVT;
class TOKA_EMP_TD411SAIMGR;
class TOKA_EMP_TD420SAIMGR;

// ---- D411 ----------------------------------------------------------------------------------------------
class TOKA_EMP_TD411SAI : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TD411SAI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  ~TOKA_EMP_TD411SAI() override;

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(NUMDOC)
  // The summary's code: 0 writes null, null reads 0.
  void SetCODIGO(int prValor);
  int GetCODIGO();

  void SetEditCODEMP(TCustomEdit* prEdit) { FEditCODEMP = prEdit; }
  void SetEditCHAVE(TCustomEdit* prEdit) { FEditCHAVE = prEdit; }
  void SetEditCODIGO(TCustomEdit* prEdit) { FEditCODIGO = prEdit; }
  void SetEditNUMDOC(TEdit_Numerico_Padrao_KVT* prEdit) { FEditNUMDOC = prEdit; }

  // Edits -> current row: company, code (null when 0), key (0 when empty), document number.
  void SetDados();
  // Current row -> document edit.
  void CarregarDados();
  // The document edit shows 0.
  void LimpaCampos();

  bool Inicializa() override;

protected:
  TCustomEdit* FEditCODEMP = nullptr;
  TCustomEdit* FEditCHAVE = nullptr;
  TCustomEdit* FEditCODIGO = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditNUMDOC = nullptr;
};

class TOKA_EMP_TD411SAIMGR : public TOKA_EMP_TD411SAI {
  KVT_CLASS(TOKA_EMP_TD411SAIMGR, TOKA_EMP_TD411SAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD411SAI)

  // OKA_EMP_TD411SAI (its session table in a bulk import), dataset "tbOKA_EMP_TD411SAI";
  // tpIntegracao with prIntegracao, else tpTable. Container "fcD301"; button "spD301" in the D300
  // presentation, else "spD411".
  static TOKA_EMP_TD411SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false, bool prConsolidaD300 = false);
  static TOKA_EMP_TD411SAIMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Copies the session's staged rows of existing exits without notices under the exit's final key,
  // with their summary code, replacing the stored rows of those exits. False, after telling the
  // user, when the database refuses.
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;  // the session's rows without notices
  std::string GetSQLInconsistencias() override;  // the session's notices of type 21

  const std::string& GetNomeBotao() const { return FNomeBotao; }

private:
  std::string FNomeBotao;
};

// ---- D420 ----------------------------------------------------------------------------------------------
class TOKA_EMP_TD420SAI : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TD420SAI, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  ~TOKA_EMP_TD420SAI() override;

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(NOMCID)
  KVT_COLUNA_CURRENCY(VLRSERCOMP)
  KVT_COLUNA_CURRENCY(BASEICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  // The summary's code: 0 writes null, null reads 0.
  void SetCODIGO(int prValor);
  int GetCODIGO();
  // The city of origin: 0 or less writes null, null reads 0.
  void SetCODCID(int prValor);
  int GetCODCID();

  void SetEditCODEMP(TCustomEdit* prEdit) { FEditCODEMP = prEdit; }
  void SetEditCHAVE(TCustomEdit* prEdit) { FEditCHAVE = prEdit; }
  void SetEditCODIGO(TCustomEdit* prEdit) { FEditCODIGO = prEdit; }
  void SetEditCODCID(TEdit_Codigo_Search_KVT* prEdit) { FEditCODCID = prEdit; }
  void SetEditVLRSERCOMP(TEdit_Numerico_Padrao_KVT* prEdit) { FEditVLRSERCOMP = prEdit; }
  void SetEditBASEICMS(TEdit_Numerico_Padrao_KVT* prEdit) { FEditBASEICMS = prEdit; }
  void SetEditALIQICMS(TEdit_Numerico_Padrao_KVT* prEdit) { FEditALIQICMS = prEdit; }
  void SetEditVLRICMS(TEdit_Numerico_Padrao_KVT* prEdit) { FEditVLRICMS = prEdit; }

  // Edits -> current row: company, code (null when 0), key (0 when empty), city (null when 0 or
  // less), service value, base, rate (4 decimals) and ICMS.
  void SetDados();
  // Current row -> edits: the city (searched) and the four values.
  void CarregarDados();
  // The four value edits show 0.
  void LimpaCampos();

  bool Inicializa() override;

protected:
  TCustomEdit* FEditCODEMP = nullptr;
  TCustomEdit* FEditCHAVE = nullptr;
  TCustomEdit* FEditCODIGO = nullptr;
  TEdit_Codigo_Search_KVT* FEditCODCID = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditVLRSERCOMP = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditBASEICMS = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditALIQICMS = nullptr;
  TEdit_Numerico_Padrao_KVT* FEditVLRICMS = nullptr;
};

class TOKA_EMP_TD420SAIMGR : public TOKA_EMP_TD420SAI {
  KVT_CLASS(TOKA_EMP_TD420SAIMGR, TOKA_EMP_TD420SAI)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD420SAI)

  // OKA_EMP_TD420SAI (its session table in a bulk import), dataset "tbOKA_EMP_TD420SAI";
  // tpIntegracao with prIntegracao, else tpTable. Container "fcD310"; button "spD310" in the D300
  // presentation, else "spD420".
  static TOKA_EMP_TD420SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false, bool prConsolidaD300 = false);
  static TOKA_EMP_TD420SAIMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // As the D411 copy, with the municipality columns.
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;
  std::string GetSQLInconsistencias() override;  // the session's notices of type 22

  const std::string& GetNomeBotao() const { return FNomeBotao; }

private:
  std::string FNomeBotao;
};

// ---- D400 summary --------------------------------------------------------------------------------------
class TOKA_EMP_TD400 : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TD400, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)
  ~TOKA_EMP_TD400() override;

  // The summary's code: 0 writes null, null reads 0.
  void SetCODIGO(int prValor);
  int GetCODIGO();
  KVT_COLUNA_INTEGER(CODCTA)
  KVT_COLUNA_VARIANT(CODPLAPADRAO)
  KVT_COLUNA_VARIANT(CODTPLA)
  KVT_COLUNA_CURRENCY(VLRSER)
  KVT_COLUNA_CURRENCY(VLRSEGURO)
  KVT_COLUNA_CURRENCY(VLROUTDESP)
  KVT_COLUNA_VARIANT(CODCSTPIS)
  KVT_COLUNA_CURRENCY(VL_BC_PIS)
  KVT_COLUNA_CURRENCY(ALIQ_PIS)
  KVT_COLUNA_CURRENCY(VL_PIS)
  KVT_COLUNA_VARIANT(CODCSTCOF)
  KVT_COLUNA_CURRENCY(VL_BC_COF)
  KVT_COLUNA_CURRENCY(ALIQ_COF)
  KVT_COLUNA_CURRENCY(VL_COF)
  KVT_COLUNA_VARIANT(CODNATREC)
  KVT_COLUNA_INTEGER(CODCID)
  KVT_COLUNA_CURRENCY(VLRSERCOMP)
  KVT_COLUNA_CURRENCY(BASEICMS)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  KVT_COLUNA_CURRENCY(VLRICMS)
  KVT_COLUNA_CURRENCY(VLR_SERV)
  KVT_COLUNA_CURRENCY(VLR_SEGURO)
  KVT_COLUNA_CURRENCY(VLR_OUT_DESP)
  KVT_COLUNA_INTEGER(SESSAO_RMD)
  KVT_COLUNA_STRING(SERIE_RMD)
  KVT_COLUNA_STRING(SUBSERIE_RMD)
  KVT_COLUNA_STRING(NUMERO_RMD)

  bool Inicializa() override;
  // Edits -> row, then every D420 and D411 row takes the summary's code.
  void SetDados() override;
  // Row -> edits, only with a current row.
  void CarregarDados() override;
  // "TfrDadosSpedD400_ResumoMovimentoDiario" while the owning exit is being edited or inserted.
  void Show(TComponent* prSender) override;
  // SetDados; a new exit (state 1) with a note-value edit shows service + insurance + other
  // expenses there.
  void Confirmar() override;

  // The details: created by pCreateAggregates, owned by the summary's owner.
  TOKA_EMP_TD420SAIMGR* DAOD420() const { return FDAOD420; }
  TOKA_EMP_TD411SAIMGR* DAOD411() const { return FDAOD411; }
  // Creates the D420 and then the D411 manager in normal mode, owned by the summary's owner, and
  // aggregates them under the summary.
  void pCreateAggregates(bool prCad);
  // Hands the summary's key and company edits to both details.
  void pSetEditsAggregates();
  // Appends a detail row with the summary's company, key and code and a new row number.
  void pNovoD411();
  void pNovoD420();
  // Writes prChave into every D420 and then D411 row whose key is 0; true.
  bool atuChaveAggregates(int prChave);
  // prValorAtual plus the service values of the D420 rows whose city differs from prCodcid.
  Currency getValorLancado(int prCodcid, Currency prValorAtual);
  // False when the details' service values do not add up to BDVLRSER, or a D411 document lies
  // outside the exit's first and last document numbers; the texts go to the user (a warning) and
  // stay in GetMensagemValidacao.
  bool Validate();
  const std::string& GetMensagemValidacao() const { return FMensagemValidacao; }

  // The exit's data-access state (sdNoneDAO after Inicializa) and the exit screen's edits.
  void setStateLanSaida(TStateDAO prState) { FStateLanSaida = prState; }
  TStateDAO getStateLanSaida() const { return FStateLanSaida; }
  void setEditValorNota(TEdit_Numerico_Padrao_KVT* prEdit) { FEditValorNota = prEdit; }
  TEdit_Numerico_Padrao_KVT* getEditValorNota() const { return FEditValorNota; }
  void setEditNUMDOCINI(TCustomEdit* prEdit) { FEditNUMDOCINI = prEdit; }
  TCustomEdit* getEditNUMDOCINI() const { return FEditNUMDOCINI; }
  void setEditNUMDOCFIM(TCustomEdit* prEdit) { FEditNUMDOCFIM = prEdit; }
  TCustomEdit* getEditNUMDOCFIM() const { return FEditNUMDOCFIM; }

  // Edits of the summary's screen (handed, never freed here).
#define TD400_EDIT(Tipo, Nome)                                   \
 public:                                                         \
  void SetEdit##Nome(Tipo* prEdit) { FEdit##Nome = prEdit; }     \
  Tipo* GetEdit##Nome() const { return FEdit##Nome; }            \
                                                                 \
 protected:                                                      \
  Tipo* FEdit##Nome = nullptr;

  TD400_EDIT(TEdit_Codigo_Search_KVT, CODIGO)
  TD400_EDIT(TEdit_Codigo_Search_KVT, CODCTA)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VLRSER)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VLRSEGURO)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VLROUTDESP)
  TD400_EDIT(TEdit_Codigo_Search_KVT, CODCSTPIS)
  TD400_EDIT(TEdit_Codigo_Search_KVT, CODCSTCOF)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VL_BC_PIS)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, ALIQ_PIS)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VL_PIS)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VL_BC_COF)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, ALIQ_COF)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VL_COF)
  TD400_EDIT(TEdit_Codigo_Search_KVT, CODNATREC)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VLR_SERV)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VLR_SEGURO)
  TD400_EDIT(TEdit_Numerico_Padrao_KVT, VLR_OUT_DESP)
  TD400_EDIT(TCustomEdit, CODCID)
  TD400_EDIT(TCustomEdit, VLRSERCOMP)
  TD400_EDIT(TCustomEdit, BASEICMS)
  TD400_EDIT(TCustomEdit, ALIQICMS)
  TD400_EDIT(TCustomEdit, VLRICMS)
  TD400_EDIT(TCustomEdit, DTEMISSAO)
#undef TD400_EDIT

 protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

  TOKA_EMP_TD420SAIMGR* FDAOD420 = nullptr;
  TOKA_EMP_TD411SAIMGR* FDAOD411 = nullptr;
  TStateDAO FStateLanSaida = sdNoneDAO;
  TEdit_Numerico_Padrao_KVT* FEditValorNota = nullptr;
  TCustomEdit* FEditNUMDOCINI = nullptr;
  TCustomEdit* FEditNUMDOCFIM = nullptr;
  std::string FMensagemValidacao;
};

class TOKA_EMP_TD400SAIMGR : public TOKA_EMP_TD400 {
  KVT_CLASS(TOKA_EMP_TD400SAIMGR, TOKA_EMP_TD400)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TD400)
  ~TOKA_EMP_TD400SAIMGR() override;

  // OKA_EMP_TD400SAI (its session table in a bulk import), dataset "tbOKA_EMP_TD400SAI";
  // tpIntegracao with prIntegracao, else tpTable; container and button "fcD300"/"spD300" in the
  // D300 presentation, else "fcD410"/"spD410".
  static TOKA_EMP_TD400SAIMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                        bool prHugeFileForTpIntegracao = false, bool prConsolidaD300 = false);

  // Copies the session's staged summaries of existing exits without notices under the exit's
  // final key (a stored summary of the exit is replaced). False, after telling the user, when the
  // database refuses.
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override;  // the session's rows without notices

  void setCodigoImp(int prCodigo) { FCodigoImp = prCodigo; }
  int getCodigoImp() const { return FCodigoImp; }
  const std::string& GetNomeBotao() const { return FNomeBotao; }

private:
  int FCodigoImp = 0;
  std::string FNomeBotao;
};

}  // namespace escrita
