#pragma once
// Other per-entry tax data of goods entries: Funrural of incoming entries and exits (with the
// import writer of exit rows), SVA of incoming entries, communication and energy documents, the
// link between an incoming entry and its rural-producer note of the payroll product, that note's
// manager, and the PIS/COFINS adjustments (M220/M620) made by importers with their links.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TInconsistencias_KVT;
class TCADPRO_VINCMGR;

// ---- Funrural -----------------------------------------------------------------------------------

class TComboBox;
class TCustomEdit;

// The columns both Funrural tables have.
class TOKA_EMP_TMOVFUNRURALPADRAO : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVFUNRURALPADRAO, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_CURRENCY(ALIQFPAS)      // third parties (FPAS) rate, incoming entries
  KVT_COLUNA_CURRENCY(ALIQFUNRURAL)
  KVT_COLUNA_CURRENCY(ALIQGILRAT)
  KVT_COLUNA_CURRENCY(VLRFUNRURAL)
  KVT_COLUNA_CURRENCY(VLRFPAS)
  KVT_COLUNA_CURRENCY(VLRGILRAT)
  KVT_COLUNA_INTEGER(CODAQUIRUR)     // acquisition indicator, incoming entries

  // The entry's Funrural total handed to the entry manager (the parent), when it is one.
  void InformaTotalLancamento(Currency prTotal);
  // Value = prBase x prAliquota / 100 truncated to the cent.
  static Currency ValorTruncado(Currency prBase, Currency prAliquota);
  // The code of the item a combo shows: the key (first column) of its lookup row, else its index.
  static int CodigoCombo(const TComboBox* prCombo);
  static void SelecionaCodigoCombo(TComboBox* prCombo, int prCodigo);
};

// OKA_EMP_TMOVENTFUNRURAL, one row per incoming entry.
class TOKA_EMP_TMOVENTFUNRURAL : public TOKA_EMP_TMOVFUNRURALPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVENTFUNRURAL, TOKA_EMP_TMOVFUNRURALPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFUNRURALPADRAO)
  KVT_COLUNA_CURRENCY(VLRBC)
  KVT_COLUNA_CURRENCY(ROYALTIES)
};

class TOKA_EMP_TMOVENTFUNRURALMGR : public TOKA_EMP_TMOVENTFUNRURAL {
  KVT_CLASS(TOKA_EMP_TMOVENTFUNRURALMGR, TOKA_EMP_TMOVENTFUNRURAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTFUNRURAL)
  ~TOKA_EMP_TMOVENTFUNRURALMGR() override;
  // Tree aggregation 2, fields container "FCProdutorRural", button "spProdutorRural".
  static TOKA_EMP_TMOVENTFUNRURALMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // Row <- screen: the entry's row (appended on its first save); company, key (0 when empty), rates,
  // values, indicator, royalties and base; the entry's total. No post.
  void SetDados() override;
  // Screen <- row: rates, values, royalties, indicator, the base when not 0; the entry's total.
  void CarregarDados() override;
  // "TfrDadosProdutorRuralRoyalTiesEnt" while the entry is not browsed; a new entry takes the
  // participant's indicator and its rates and values.
  void Show(TComponent* prSender) override;
  // Warns of indicator 0, then saves.
  void Confirmar() override;
  // Rates of the indicator chosen (index above 0) and values from the note total, truncated.
  void CalculaAliquotasIndicativo();
  // Values still 0 with a rate above 0 are computed from their entry header's note value.
  void TrataDadosValorFunrural();

  void SetEditCodEmp(TCustomEdit* p) { FEditCodEmp = p; }
  void SetEditChave(TCustomEdit* p) { FEditChave = p; }
  void SetEditTer(TCustomEdit* p) { FEditTer = p; }
  void SetEditCODAQUIRUR(TComboBox* p) { FEditCODAQUIRUR = p; }
  void SetEditALIQFUNRURAL(TCustomEdit* p) { FEditALIQFUNRURAL = p; }
  void SetEditVLRFUNRURAL(TCustomEdit* p) { FEditVLRFUNRURAL = p; }
  void SetEditALIQGILRAT(TCustomEdit* p) { FEditALIQGILRAT = p; }
  void SetEditVLRGILRAT(TCustomEdit* p) { FEditVLRGILRAT = p; }
  void SetEditALIQFPAS(TCustomEdit* p) { FEditALIQFPAS = p; }
  void SetEditVLRFPAS(TCustomEdit* p) { FEditVLRFPAS = p; }
  void SetEditVLRBC(TCustomEdit* p) { FEditVLRBC = p; }
  void SetEditROYALTIES(TCustomEdit* p) { FEditROYALTIES = p; }
  void SetEditVlrTotalNF(TCustomEdit* p) { FEditVlrTotalNF = p; }
  void SetNotaExistente(bool v) { FNotaExistente = v; }
  bool GetNotaExistente() const { return FNotaExistente; }
  void SetPodeAlterarHDWF_EMP_TNFPRODRURAL(bool v) { FPodeAlterarHDWF_EMP_TNFPRODRURAL = v; }
  bool GetPodeAlterarHDWF_EMP_TNFPRODRURAL() const { return FPodeAlterarHDWF_EMP_TNFPRODRURAL; }
  void SetVLRFUNRURALRateio(Currency v) { FVLRFUNRURALRateio = v; }
  Currency GetVLRFUNRURALRateio() const { return FVLRFUNRURALRateio; }
  void SetROYALTIESRateio(Currency v) { FROYALTIESRateio = v; }
  Currency GetROYALTIESRateio() const { return FROYALTIESRateio; }

private:
  void LimpaEdits();
  Currency TotalEdits() const;
  TCustomEdit* FEditCodEmp = nullptr;
  TCustomEdit* FEditChave = nullptr;
  TCustomEdit* FEditTer = nullptr;
  TComboBox* FEditCODAQUIRUR = nullptr;
  TCustomEdit* FEditALIQFUNRURAL = nullptr;
  TCustomEdit* FEditVLRFUNRURAL = nullptr;
  TCustomEdit* FEditALIQGILRAT = nullptr;
  TCustomEdit* FEditVLRGILRAT = nullptr;
  TCustomEdit* FEditALIQFPAS = nullptr;
  TCustomEdit* FEditVLRFPAS = nullptr;
  TCustomEdit* FEditVLRBC = nullptr;
  TCustomEdit* FEditROYALTIES = nullptr;
  TCustomEdit* FEditVlrTotalNF = nullptr;
  bool FNotaExistente = false;
  bool FPodeAlterarHDWF_EMP_TNFPRODRURAL = true;
  Currency FVLRFUNRURALRateio;
  Currency FROYALTIESRateio;
};

// OKA_EMP_TMOVSAIFUNRURAL, one row per exit, with its commercialisation indicator (BDORDEMINDCOM).
class TOKA_EMP_TMOVSAIFUNRURAL : public TOKA_EMP_TMOVFUNRURALPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVSAIFUNRURAL, TOKA_EMP_TMOVFUNRURALPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFUNRURALPADRAO)
  KVT_COLUNA_INTEGER(ORDEMINDCOM)
  KVT_COLUNA_CURRENCY(ALIQSENAR)
  KVT_COLUNA_CURRENCY(VLRSENAR)
};

class TOKA_EMP_TMOVSAIFUNRURALMGR : public TOKA_EMP_TMOVSAIFUNRURAL {
  KVT_CLASS(TOKA_EMP_TMOVSAIFUNRURALMGR, TOKA_EMP_TMOVSAIFUNRURAL)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIFUNRURAL)
  ~TOKA_EMP_TMOVSAIFUNRURALMGR() override;
  // Session table "TMP_OKA_TMOVSAIFUNRURAL_TEMP" with prHugeFileForTpIntegracao in import mode.
  static TOKA_EMP_TMOVSAIFUNRURALMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                               bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVSAIFUNRURALMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  // prQtd keys of the table from the application server: the highest of the block.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtd);

  bool Inicializa() override;
  // Staged rows reach their table with their exits (the exits commit copies them).
  bool GravaTemporarioNaBase() override;
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  std::string GetSQLInconsistencias() override { return std::string(); }
  void SetDados() override;
  void CarregarDados() override;
  // "TfrDadosProdutorRuralRoyalTiesSai" while the exit is not browsed.
  void Show(TComponent* prSender) override;

  void SetEditCodEmp(TCustomEdit* p) { FEditCodEmp = p; }
  void SetEditChave(TCustomEdit* p) { FEditChave = p; }
  void SetComboINDCOM(TComboBox* p) { FComboINDCOM = p; }
  void SetEditALIQFUNRURAL(TCustomEdit* p) { FEditALIQFUNRURAL = p; }
  void SetEditVLRFUNRURAL(TCustomEdit* p) { FEditVLRFUNRURAL = p; }
  void SetEditALIQGILRAT(TCustomEdit* p) { FEditALIQGILRAT = p; }
  void SetEditVLRGILRAT(TCustomEdit* p) { FEditVLRGILRAT = p; }
  void SetEditALIQSENAR(TCustomEdit* p) { FEditALIQSENAR = p; }
  void SetEditVLRSENAR(TCustomEdit* p) { FEditVLRSENAR = p; }
  void SetEditVlrTotalNF(TCustomEdit* p) { FEditVlrTotalNF = p; }
  void SetTerceiroPJ(bool v) { FTerceiroPJ = v; }
  bool GetTerceiroPJ() const { return FTerceiroPJ; }

private:
  Currency TotalEdits() const;
  TCustomEdit* FEditCodEmp = nullptr;
  TCustomEdit* FEditChave = nullptr;
  TComboBox* FComboINDCOM = nullptr;
  TCustomEdit* FEditALIQFUNRURAL = nullptr;
  TCustomEdit* FEditVLRFUNRURAL = nullptr;
  TCustomEdit* FEditALIQGILRAT = nullptr;
  TCustomEdit* FEditVLRGILRAT = nullptr;
  TCustomEdit* FEditALIQSENAR = nullptr;
  TCustomEdit* FEditVLRSENAR = nullptr;
  TCustomEdit* FEditVlrTotalNF = nullptr;
  bool FTerceiroPJ = false;
};

// Import writer of exit Funrural rows: appends the rows into the Funrural manager it is given.
class TImportacaoOKA_EMP_TMOVSAIFUNRURAL : public TComponent {
  KVT_CLASS(TImportacaoOKA_EMP_TMOVSAIFUNRURAL, TComponent)

public:
  explicit TImportacaoOKA_EMP_TMOVSAIFUNRURAL(TComponent* prOwner) : TComponent(prOwner) { InicializaVariaveis(); }
  void SetDAOOKA_EMP_TMOVSAIFUNRURAL(TOKA_EMP_TMOVSAIFUNRURALMGR* prDao) { FDao = prDao; }
  TOKA_EMP_TMOVSAIFUNRURALMGR* GetDAOOKA_EMP_TMOVSAIFUNRURAL() const { return FDao; }
  // One row of an exit (company, key, indicator, rate and value of Funrural).
  void AddFunrural(int prCodEmp, int prChave, int prOrdemIndCom, Currency prAliquota, Currency prValor);

  // The values of the record being read: -1 is "not given".
  void InicializaVariaveis();
  void SetCODEMPLay(int v) { FCodEmp = v; }
  void SetCHAVELay(int v) { FChave = v; }
  void SetORDEMINDCOMLay(int v) { FOrdemIndCom = v; }
  void SetALIQFUNRURALLay(Currency v) { FAliqFunrural = v; }
  void SetVLRFUNRURALLay(Currency v) { FVlrFunrural = v; }
  void SetALIQGILRATLay(Currency v) { FAliqGilrat = v; }
  void SetVLRGILRATLay(Currency v) { FVlrGilrat = v; }
  void SetALIQSENARLay(Currency v) { FAliqSenar = v; }
  void SetVLRSENARLay(Currency v) { FVlrSenar = v; }
  // Appends the record: company and key, the values given (0 otherwise), the rates given and the
  // indicator when not negative; the session in an import session; posts.
  void SetRegistro();

private:
  TOKA_EMP_TMOVSAIFUNRURALMGR* FDao = nullptr;  // handed, not owned
  int FCodEmp = -1, FChave = -1, FOrdemIndCom = -1;
  Currency FAliqFunrural, FVlrFunrural, FAliqGilrat, FVlrGilrat, FAliqSenar, FVlrSenar;
};

// ---- SVA ----------------------------------------------------------------------------------------

// The import declaration (DI) number of an incoming entry that the SVA digital files report, and
// the SVA amount of the entry.
class TOKA_EMP_TMOVSVAPADRAOMGR : public TDadosComplementaresPadraoSpedMGR {
  KVT_CLASS(TOKA_EMP_TMOVSVAPADRAOMGR, TDadosComplementaresPadraoSpedMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoSpedMGR)
  bool Inicializa() override;
};

class TOKA_EMP_TMOVENTSVA : public TOKA_EMP_TMOVSVAPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTSVA, TOKA_EMP_TMOVSVAPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSVAPADRAOMGR)
  KVT_COLUNA_STRING(NUMDI)
  KVT_COLUNA_CURRENCY(VLRSVA)
};

class TOKA_EMP_TMOVENTSVAMGR : public TOKA_EMP_TMOVENTSVA {
  KVT_CLASS(TOKA_EMP_TMOVENTSVAMGR, TOKA_EMP_TMOVENTSVA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTSVA)
  ~TOKA_EMP_TMOVENTSVAMGR() override;
  // Dataset "tbMovimentoEntradaSVA", tree aggregation 2, fields container "FCSVA".
  static TOKA_EMP_TMOVENTSVAMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool Inicializa() override;
  // On the current row only (no row is appended): company, key (0 for an empty edit) and number,
  // then the row is posted.
  void SetDados() override;
  // A number that is blank after trimming leaves the edit as it is.
  void CarregarDados() override;
  // "TfrDadosSVAImportacao", only under a master that is not browsing.
  void Show(TComponent* prSender) override;

  void SetBDNUMDI(TCustomEdit* prEdit) { FEditNUMDI = prEdit; }
  TCustomEdit* GetBDNUMDI() const { return FEditNUMDI; }
  const std::string& GetNomeBotao() const { return FNomeBotao; }

private:
  TCustomEdit* FEditNUMDI = nullptr;
  std::string FNomeBotao;
};

// ---- Communication and energy documents ---------------------------------------------------------

class TOKA_EMP_TMOVTELCONVPADRAOMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVTELCONVPADRAOMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMTEL)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_INTEGER(TIPORECEITA)
  KVT_COLUNA_STRING(CODTERMINAL)
  KVT_COLUNA_STRING(CNPJDESTINO)
  KVT_COLUNA_FLOAT(QUANTIDADE)
  KVT_COLUNA_FLOAT(VLRSER)
  KVT_COLUNA_FLOAT(VLRDESC)
  KVT_COLUNA_FLOAT(BASEICMS)
  KVT_COLUNA_FLOAT(ALIQICMS)

  // "TfrLancamentoComunicacaoTelecomunicacao", only while the entry is not being browsed.
  void Show(TComponent* prSender);
  // Attention items of one item: product not given or refused by the product check (then nothing
  // more); taker not given; a taker the same import adds (bdALTCODTER 1) that the import's
  // participants, filtered by their own check, do not hold; otherwise a taker neither registered nor
  // among the import's participants. Each names the entry key and the item number.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;

  // The registries the checks and the screen search: the company's products (TCADPRO_VINCMGR of
  // the consultation list) and, in the incoming and outgoing managers, the participants.
  virtual void SetDAOTerceirosExistentes() {}
  virtual void SetDAOExistentes(int prCodEmp, const std::string& prFiltro = "");
  TCADPRO_VINCMGR* GetDAOCadProdutos() const { return FDAOCadProdutos; }
  TDAOFactory* GetDAOTerceiros() const { return FDAOTerceiros; }
  void SetDAOTerceiros(TDAOFactory* prDao) { FDAOTerceiros = prDao; }

  // The objects whose own check decides a column of these rows (the import's participants decide
  // "BDCODTER"): handed by the importer, not owned.
  struct TDependenteInconsistencia {
    std::string Campo;
    TDAOFactory* Dao = nullptr;
    bool Filtrado = false;  // the object holds only the rows that passed its check
  };
  void SetListaDependentesInconsistencia(std::vector<TDependenteInconsistencia> prLista) {
    FListaDependentes = std::move(prLista);
  }
  const std::vector<TDependenteInconsistencia>& GetListaDependentesInconsistencia() const { return FListaDependentes; }

protected:
  // In an import without session table: the table's columns with the import columns, and no row.
  void AbreEstruturaImportacao(const std::string& prTabela, bool prSaida);
  // Binding of both kinds: tpIntegracao with prIntegracao, else tpMemory numbered by BDORDEMTEL
  // with prMemory, else tpTable.
  static TLigacaoTabela Ligacao(const std::string& prTabela, bool prCad, bool prMemory, bool prIntegracao,
                                bool prHuge);

  TCADPRO_VINCMGR* FDAOCadProdutos = nullptr;
  TDAOFactory* FDAOTerceiros = nullptr;
  std::vector<TDependenteInconsistencia> FListaDependentes;
};

class TOKA_EMP_TMOVENTTELCONVMGR : public TOKA_EMP_TMOVTELCONVPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTTELCONVMGR, TOKA_EMP_TMOVTELCONVPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTELCONVPADRAOMGR)
  // The participants of the consultation list (TTERCEIROMGR.GetDAOTerceiro).
  void SetDAOTerceirosExistentes() override;
  static TOKA_EMP_TMOVENTTELCONVMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                              bool prIntegracao = false);
};

class TOKA_EMP_TMOVSAITELCONVMGR : public TOKA_EMP_TMOVTELCONVPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAITELCONVMGR, TOKA_EMP_TMOVTELCONVPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTELCONVPADRAOMGR)
  // The participants of the consultation list (TTERCEIROMGR.GetDAOTerceiro).
  void SetDAOTerceirosExistentes() override;
  static TOKA_EMP_TMOVSAITELCONVMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                              bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);
  // Staged mode: replaces the items of each stored exit the session brings items for (the staged
  // exit without a notice of the session) by the staged ones, under the exit's key, with the
  // participant and product of the registry import; false, with the database's message shown and
  // nothing changed, when the copy fails.
  bool GravaTemporarioNaBase() override;
  // Deletes the session's staged items that have no notice of the session (copied, or of an exit
  // that never came); the items of an exit kept for the review stay, and after a failed copy all
  // stay.
  std::string GetDeleteHugeFileForTpIntegracao() override;

private:
  bool FFalhaCopia = false;
};

// ---- Incoming entry <-> payroll rural-producer note ----------------------------------------------

class TTOL_OKA_EMP_TMOVENTRURALMGR : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVENTRURALMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEYK)   // incoming entry
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CHAVERH)   // payroll note
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  static TTOL_OKA_EMP_TMOVENTRURALMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // Rows marked as already handled by the entry's on-line step (import mode).
  void SetTratouOnline() { FTratadas.insert(GetRecNo()); }
  bool GetTratouOnline() { return FTratadas.count(GetRecNo()) > 0; }

private:
  std::set<int> FTratadas;
};

// Rural-producer notes of the payroll product (HDWF_EMP_TNFPRODRURAL). BDTIPOLAN 100 marks the
// notes this module writes.
class TLancamentoNFProdRural : public TDAOFactory {
  KVT_CLASS(TLancamentoNFProdRural, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFNF)
  KVT_COLUNA_STRING(NOTAFISCAL)
  KVT_COLUNA_STRING(TIPONF)   // "0" CPF, "1" CNPJ
  KVT_COLUNA_STRING(DESCNF)
  KVT_COLUNA_CURRENCY(PERCFPASNF)
  KVT_COLUNA_CURRENCY(VALNF)
  KVT_COLUNA_CURRENCY(PERCTERC)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_STRING(SERIENF)
  KVT_COLUNA_DATA(EMISSAONF)
  KVT_COLUNA_INTEGER(TIPOLAN)
  KVT_COLUNA_CURRENCY(PERCRAT)
  KVT_COLUNA_INTEGER(CODAQUIRUR)
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  static TLancamentoNFProdRural* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // prQtd payroll keys of the company from the application server: the highest of the block.
  static int GetCHAVE_Servidor(int prEmpresa, int prQtd);

  void SetTratouOnline() { FTratadas.insert(GetRecNo()); }
  bool GetTratouOnline() { return FTratadas.count(GetRecNo()) > 0; }

private:
  std::set<int> FTratadas;
};

// ---- PIS/COFINS adjustments (M220/M620) ----------------------------------------------------------

class TOKA_EMP_TAJUAPUPCM220620 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUAPUPCM220620, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CHAVE220)   // provisional number of an imported row
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  KVT_COLUNA_INTEGER(CODAJUEFDC)
  KVT_COLUNA_INTEGER(CODCSOCIAL)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_INTEGER(TIPOAJUSTE)
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_STRING(NUMERODOC)
  KVT_COLUNA_DATA(DATAREF)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_CURRENCY(VLRAJUPIS)
  KVT_COLUNA_CURRENCY(VLRAJUCOFINS)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
};

// Details of an adjustment (M225/M625), numbered by BDORDEM within the adjustment.
class TOKA_EMP_TDETAJUM225625 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDETAJUM225625, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(CODPLAPADRAO)
  KVT_COLUNA_INTEGER(CODTPLA)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_CURRENCY(VALORPIS)
  KVT_COLUNA_CURRENCY(VALORCOFINS)
  KVT_COLUNA_CURRENCY(BCPIS)
  KVT_COLUNA_CURRENCY(BCCOFINS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_DATA(DATAOPEPIS)
  KVT_COLUNA_DATA(DATAOPECOFINS)
  KVT_COLUNA_STRING(DESCRICAOAJU)
  KVT_COLUNA_STRING(INFCOMP)
};

class TOKA_EMP_TDETAJUM225625MGR : public TOKA_EMP_TDETAJUM225625 {
  KVT_CLASS(TOKA_EMP_TDETAJUM225625MGR, TOKA_EMP_TDETAJUM225625)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDETAJUM225625)
  ~TOKA_EMP_TDETAJUM225625MGR() override;
  // tbOKA_EMP_TDETAJUM225625; tpMemory numbering "BDORDEM".
  static TOKA_EMP_TDETAJUM225625MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Structure only (tpFirst0).
  static TOKA_EMP_TDETAJUM225625MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // "TfrLancamentoDetAjusteM225M625", owned by the owner of this manager's owner.
  void Show();
  // Sums the PIS and COFINS amounts of every detail held into ValorM225 / ValorM625 (fixed point)
  // and answers whether they equal ValorM220 / ValorM620.
  bool ValidaValor();

  void SetValorM220(Currency prValor) { FValorM220 = prValor; }
  void SetValorM620(Currency prValor) { FValorM620 = prValor; }
  Currency GetValorM220() const { return FValorM220; }
  Currency GetValorM620() const { return FValorM620; }
  Currency GetValorM225() const { return FValorM225; }
  Currency GetValorM625() const { return FValorM625; }
  // The screen's company and adjustment-key edits (handed, not owned).
  void SetCodEmp(TCustomEdit* prEdit) { FCodEmp = prEdit; }
  TCustomEdit* GetCodEmp() const { return FCodEmp; }
  void SetChave(TCustomEdit* prEdit) { FChave = prEdit; }
  TCustomEdit* GetChave() const { return FChave; }

private:
  TCustomEdit* FCodEmp = nullptr;
  TCustomEdit* FChave = nullptr;
  Currency FValorM220, FValorM620, FValorM225, FValorM625;
};

class TOKA_EMP_TAJUAPUPCM220620MGR : public TOKA_EMP_TAJUAPUPCM220620 {
  KVT_CLASS(TOKA_EMP_TAJUAPUPCM220620MGR, TOKA_EMP_TAJUAPUPCM220620)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TAJUAPUPCM220620)
  ~TOKA_EMP_TAJUAPUPCM220620MGR() override;
  // Creates its detail manager with the same prCad; in import mode the rows carry BDCHAVE220.
  static TOKA_EMP_TAJUAPUPCM220620MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static TOKA_EMP_TAJUAPUPCM220620MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // prQtd keys of the adjustment table from the application server: the highest of the block.
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd);
  // The adjustments with their code, contribution and partnership descriptions; of one company
  // when prCodEmp > 0, else of every company.
  void GetConsulta(int prCodEmp);
  // Unlinks the incoming entry prChave of company prCodEmp from its adjustments (an adjustment
  // leaves with its last link). Empty on success or when there is nothing to do; otherwise the
  // reason: the refusal of an adjustment tied to other incoming entries, or the database's failure.
  std::string DeleteAjusteExistente(int prCodEmp, int prChave);
  TOKA_EMP_TDETAJUM225625MGR* GetDAODetalhe() const { return FDAODetalhe; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TDETAJUM225625MGR* FDAODetalhe = nullptr;  // owned
};

class TTOL_OKA_EMP_TAJUENTAPUPCM220620 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAJUENTAPUPCM220620, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)            // incoming entry
  KVT_COLUNA_INTEGER(CHAVEM220620)     // adjustment
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  static TTOL_OKA_EMP_TAJUENTAPUPCM220620* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

// The automatic links of incoming entries to their M220/M620 adjustments as imports write them: no
// node of its own in the review (the links follow their entries and adjustments).
class TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR : public TTOL_OKA_EMP_TAJUENTAPUPCM220620 {
  KVT_CLASS(TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR, TTOL_OKA_EMP_TAJUENTAPUPCM220620)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TAJUENTAPUPCM220620)
  static TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
