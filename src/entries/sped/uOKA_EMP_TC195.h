#pragma once
// Observation rows (SPED C195) of incoming and outgoing entries and, under each observation, their
// adjustment rows (C197); the same pair serves the C595/C597 registers of utility documents. Beside
// them: the links from a rate-differential row to the observation it produced (simple and double
// base), the trace managers of the IVA-SP observations and of the GIA-SP occurrences made from C197
// rows, and the lookups of the observation codes the automatic adjustments use.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/rtl/DateTime.h"
#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

namespace escrita {

class TObservacaoMGR;
class TObjListaDAOConsulta;
class TCustomEdit;
class Toka_emp_tc197PadraoMGR;


class Toka_emp_tc197entMGR;
class Toka_emp_tc197saiMGR;
class Toka_emp_tD197entMGR;
class Toka_emp_tD197saiMGR;
class TOKA_EMP_TC195ENTMGR;
class TOKA_EMP_TC195SAIMGR;
class TOKA_EMP_TD195ENTMGR;
class TOKA_EMP_TD195SAIMGR;
class TInconsistencias_KVT;

// Stages the C195/D195 observations of a comma-separated file (one observation per line) under the
// stored entries the lines name, for the import review (uImportacaoLancamentoC195D195.cpp). The
// observation managers it owns follow its review rules (tested by class name).
class TImportacaoLancamentoC195D195MGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacaoLancamentoC195D195MGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  explicit TImportacaoLancamentoC195D195MGR(TComponent* prOwner) : TImportacao_Empresa_DataIniFim_MGR(prOwner) {}
  ~TImportacaoLancamentoC195D195MGR() override;
  static TImportacaoLancamentoC195D195MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  void Execute() override;
  void CriaDAONodos() override;
  void ChamaProcessoTreeView() override;
  void PreencheRegistro(int) {}

  TOKA_EMP_TD195ENTMGR* GetDaoD195Ent() const { return FDaoD195Ent; }
  TOKA_EMP_TD195SAIMGR* GetDaoD195Sai() const { return FDaoD195Sai; }
  TOKA_EMP_TC195ENTMGR* GetDaoC195Ent() const { return FDaoC195Ent; }
  TOKA_EMP_TC195SAIMGR* GetDaoC195Sai() const { return FDaoC195Sai; }

private:
  void LiberaDAOs();
  void LinhaArquivo(const std::vector<std::string>& prCampos);

  TOKA_EMP_TD195ENTMGR* FDaoD195Ent = nullptr;
  TOKA_EMP_TD195SAIMGR* FDaoD195Sai = nullptr;
  TOKA_EMP_TC195ENTMGR* FDaoC195Ent = nullptr;
  TOKA_EMP_TC195SAIMGR* FDaoC195Sai = nullptr;
  TOKA_EMP_TD195ENTMGR* FDaoD195EntExistentes = nullptr;
  TOKA_EMP_TD195SAIMGR* FDaoD195SaiExistentes = nullptr;
  TOKA_EMP_TC195ENTMGR* FDaoC195EntExistentes = nullptr;
  TOKA_EMP_TC195SAIMGR* FDaoC195SaiExistentes = nullptr;
};

// Stages the C197/D197 adjustments of a comma-separated file (one adjustment per line) under the
// stored entries and observations they belong to, for the import review (uImportacaoLancamentoC197D197.cpp).
// A line with too few fields, a date that is not one, or a value that does not read, does not fit or
// is negative is reported with its number and reason and stages nothing.
class TImportacaoLancamentoC197D197MGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacaoLancamentoC197D197MGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  explicit TImportacaoLancamentoC197D197MGR(TComponent* prOwner) : TImportacao_Empresa_DataIniFim_MGR(prOwner) {}
  ~TImportacaoLancamentoC197D197MGR() override;
  static TImportacaoLancamentoC197D197MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  void Execute() override;
  void CriaDAONodos() override;
  void ChamaProcessoTreeView() override;
  void PreencheRegistro() {}

  Toka_emp_tc197entMGR* GetC197Ent() const { return FC197Ent; }
  Toka_emp_tc197saiMGR* GetC197Sai() const { return FC197Sai; }
  Toka_emp_tD197entMGR* GetD197Ent() const { return FD197Ent; }
  Toka_emp_tD197saiMGR* GetD197Sai() const { return FD197Sai; }

private:
  void LiberaDAOs();
  // The values of a line (fields 14 to 17 and 21), read before anything of the line is staged.
  struct TValoresLinha;
  // Reads them from the line numbered prLinha, each refused field reported; false when any.
  bool LeValores(const std::vector<std::string>& prCampos, int prLinha, TValoresLinha& prValores);
  // Stages the adjustment of a line whose values were read (refused lines never come here).
  void LinhaArquivo(const std::vector<std::string>& prCampos, const TValoresLinha& prValores);

  Toka_emp_tc197entMGR* FC197Ent = nullptr;
  Toka_emp_tc197saiMGR* FC197Sai = nullptr;
  Toka_emp_tD197entMGR* FD197Ent = nullptr;
  Toka_emp_tD197saiMGR* FD197Sai = nullptr;
  Toka_emp_tc197entMGR* FC197EntBanco = nullptr;
  Toka_emp_tc197saiMGR* FC197SaiBanco = nullptr;
  Toka_emp_tD197entMGR* FD197EntBanco = nullptr;
  Toka_emp_tD197saiMGR* FD197SaiBanco = nullptr;
};

// ---- Observations ---------------------------------------------------------------------------------

class TOKA_EMP_TC195PADRAO : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TC195PADRAO, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  int GetORDEMOBS() { return FieldByName("BDORDEMOBS").AsInteger(); }
  // Also the former order column of the table, which carries the same number.
  void SetORDEMOBS(int prValor);
  KVT_COLUNA_INTEGER(CODOBS)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_STRING(DESCCOMPL)
  KVT_COLUNA_STRING(TIPOOPERACAO)
  // Import datasets only (the key of the source line); empty when the dataset lacks it.
  std::string GetChaveSped();
  void SetChaveSped(const std::string& prValor);
};

class TOKA_EMP_TC195PADRAOMGR : public TOKA_EMP_TC195PADRAO {
  KVT_CLASS(TOKA_EMP_TC195PADRAOMGR, TOKA_EMP_TC195PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC195PADRAO)
  ~TOKA_EMP_TC195PADRAOMGR() override;

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return ""; }
  // Rows of the observation file import get their orders within their entries before they are
  // written.
  void BeforeCommit() override;
  // Opens the host's observation screen (the incoming and outgoing managers); nothing here.
  virtual void AbreTela(TComponent* prSender, const std::vector<TComponent*>& prObjetos);

  // Observation codes of the automatic adjustments; a missing observation is inserted (shared row,
  // code from the application server) and its code answered.
  int GetChaveOBS(const std::string& prCodEmp, bool prIVA = false);
  int GetChaveObsAntecipacao(const std::string& prCodEmp);
  int GetChaveObsMVA(const std::string& prCodEmp);
  int GetChaveOBSMG(const std::string& prCodEmp);
  // Key (BDCODAJU) of an adjustment code text; 0 when empty or unknown. Asked once per text.
  int GetCodAju(const std::string& prCodAjuste);

  // Every observation of the entry (incoming ones when the form is "TfrLancamentoEntrada").
  void GetConsultaLancamento(int prCodEmp, int prChave, const std::string& prNomeForm);
  // The entry's observations in the manager's own table (only order prOrdemObs when not 0).
  void getSelect_Edit(int prCodEmp, int prChave, int prOrdemObs);
  // Empties the rows held here and in the adjustment manager, then deletes the links of the item
  // (double-base links with prDifAliq 1, simple ones otherwise).
  void DeleteTOL(int prCodEmp, int prChave, int prDifAliq, int prOrdem);
  void Show(TComponent* prSender);

  void SetDAOOutrasObrigacoesTributaveis(Toka_emp_tc197PadraoMGR* p) { FDAOC197 = p; }
  Toka_emp_tc197PadraoMGR* GetDAOOutrasObrigacoesTributaveis() const { return FDAOC197; }
  void SetDAOVINCC197(TDAOFactory* p) { FDAOVINCC197 = p; }
  TDAOFactory* GetDAOVINCC197() const { return FDAOVINCC197; }
  void SetDAOObservacao(TObservacaoMGR* p) { FDAOObservacao = p; }
  TObservacaoMGR* GetDAOObservacao() const { return FDAOObservacao; }
  void SetDAOObsExistentes(int prCodEmp, const std::string& prFiltro);
  void SetDaoC195Existentes(TDAOFactory* p) { FDaoC195Existentes = p; }
  void SetTOL_OKA_EMP_TC195(TDAOFactory* p) { FTOL_C195 = p; }
  TDAOFactory* GetTOL_OKA_EMP_TC195() const { return FTOL_C195; }
  void SetTOL_OKA_EMP_TC195PR(TDAOFactory* p) { FTOL_C195PR = p; }
  TDAOFactory* GetTOL_OKA_EMP_TC195PR() const { return FTOL_C195PR; }
  void SetTOL_OKA_EMP_TC195IVASP(TDAOFactory* p) { FTOL_C195IVASP = p; }
  TDAOFactory* GetTOL_OKA_EMP_TC195IVASP() const { return FTOL_C195IVASP; }
  void SetAjuAut(bool p) { FAjuAut = p; }
  bool GetAjuAut() const { return FAjuAut; }
  void SetAplicouPlanoCAT(bool p) { FAplicouPlanoCAT = p; }
  bool GetAplicouPlanoCAT() const { return FAplicouPlanoCAT; }
  void SetTipoOperacao(TTipoObservacaoLanFiscal p) { FTipoOperacao = p; }
  TTipoObservacaoLanFiscal GetTipoOperacao() const { return FTipoOperacao; }

private:
  // First observation code of the rows matching prCondicao (company's own first), inserting
  // (prCodExp, prNome, type 0, shared, prCodTipo, prINRE) when none matches.
  int GetChaveObservacao(const std::string& prCodEmp, const std::string& prCondicao, const std::string& prCodExp,
                         const std::string& prNome, int prCodTipo, int prINRE);

  Toka_emp_tc197PadraoMGR* FDAOC197 = nullptr;
  TDAOFactory* FDAOVINCC197 = nullptr;
  TObservacaoMGR* FDAOObservacao = nullptr;
  TDAOFactory* FDaoC195Existentes = nullptr;
  TDAOFactory* FTOL_C195 = nullptr;
  TDAOFactory* FTOL_C195PR = nullptr;
  TDAOFactory* FTOL_C195IVASP = nullptr;
  bool FAjuAut = false;
  bool FAplicouPlanoCAT = false;
  TTipoObservacaoLanFiscal FTipoOperacao = tpC195C197;
  std::unique_ptr<std::map<std::string, int>> FListaCodAju;
};

class TOKA_EMP_TC195ENTMGR : public TOKA_EMP_TC195PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TC195ENTMGR, TOKA_EMP_TC195PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC195PADRAOMGR)
  // OKA_EMP_TC195ENT with its C197 manager and the differential link managers as children.
  static TOKA_EMP_TC195ENTMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao);
  void AbreTela(TComponent* prSender, const std::vector<TComponent*>& prObjetos) override;
  // Import review: removes the automatic rate-differential observations (origin 142) of the entry
  // of prDataSet's current row from prDao, with their adjustments, the adjustments' product links
  // and the differential links. Nothing when prDao is null or the entry has none.
  static void DeleteLancamentoAutomaticoImp(TOKA_EMP_TC195ENTMGR* prDao, TDAOFactory* prDataSet);
};

class TOKA_EMP_TC195SAIMGR : public TOKA_EMP_TC195PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TC195SAIMGR, TOKA_EMP_TC195PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC195PADRAOMGR)
  static TOKA_EMP_TC195SAIMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao = false);
  void AbreTela(TComponent* prSender, const std::vector<TComponent*>& prObjetos) override;
  std::string GetSQLInconsistencias() override;  // the session's findings of type 8
};

// ---- Adjustments ----------------------------------------------------------------------------------

class TOKA_EMP_TC197Padrao : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TC197Padrao, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  KVT_COLUNA_INTEGER(ORDEMOBS)
  KVT_COLUNA_INTEGER(ORDEMOUTOBR)
  KVT_COLUNA_INTEGER(ORDEMITEM1400)
  KVT_COLUNA_INTEGER(CODOBS)
  KVT_COLUNA_INTEGER(CODAJU)
  KVT_COLUNA_VARIANT(CODPROD)
  KVT_COLUNA_STRING(DESCCOMPL)
  KVT_COLUNA_BOOLEAN(BENEFICIO)
  KVT_COLUNA_FLOAT(BICMS)
  KVT_COLUNA_FLOAT(ALIQICMS)
  KVT_COLUNA_FLOAT(VLRICMS)
  KVT_COLUNA_FLOAT(OUTVLR)
  std::string GetChaveSped();
  void SetChaveSped(const std::string& prValor);
};

class Toka_emp_tc197PadraoMGR : public TOKA_EMP_TC197Padrao {
  KVT_CLASS(Toka_emp_tc197PadraoMGR, TOKA_EMP_TC197Padrao)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TC197Padrao)
  ~Toka_emp_tc197PadraoMGR() override;

  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  bool Inicializa() override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return ""; }

  void Show(TComponent* prSender);
  void ShowGridImportacao(TComponent* prSender);
  // Import-tree handlers: the adjustments of the master observation row, in their review grid.
  static void ClickC197(TComponent* prSender, TDAOFactory* prMaster);
  static void ClickC597(TComponent* prSender, TDAOFactory* prMaster);

  void SetAjuAut(bool p) { FAjuAut = p; }
  bool GetAjuAut() const { return FAjuAut; }
  void SetApenasGerarC195(bool p) { FApenasGerarC195 = p; }
  bool GetApenasGerarC195() const { return FApenasGerarC195; }
  void SetIsC595(bool p) { FIsC595 = p; }
  bool GetIsC595() const { return FIsC595; }
  void SetMovProd(bool p) { FMovProd = p; }
  bool GetMovProd() const { return FMovProd; }
  void SetDaoC197Existentes(TDAOFactory* p) { FDaoC197Existentes = p; }
  // The stored D197 rows of the duplicate check of the D197 managers.
  void SetDaoD197Existentes(TDAOFactory* p) { FDaoC197Existentes = p; }
  void SetDaoProdutosExistentes(TDAOFactory* p) { FDaoProdutos = p; }
  TDAOFactory* GetDaoProdutosExistentes() const { return FDaoProdutos; }
  void SetEditOrdemOBS(TCustomEdit* p) { FEditOrdemOBS = p; }
  TCustomEdit* GetEditOrdemOBS() const { return FEditOrdemOBS; }
  void SetTipoLancamentoCodigo(int p) { FTipoLancamentoCodigo = p; }
  int GetTipoLancamentoCodigo() const { return FTipoLancamentoCodigo; }
  void SetTipoLancamentoDescricao(const std::string& p) { FTipoLancamentoDescricao = p; }
  const std::string& GetTipoLancamentoDescricao() const { return FTipoLancamentoDescricao; }
  void SetTipoLancamentoHabilitado(bool p) { FTipoLancamentoHabilitado = p; }
  bool GetTipoLancamentoHabilitado() const { return FTipoLancamentoHabilitado; }

private:
  static void ClickAjustes(TComponent* prSender, TDAOFactory* prMaster, bool prC595);

  TCustomEdit* FEditOrdemOBS = nullptr;
  TDAOFactory* FDaoProdutos = nullptr;
  TDAOFactory* FDaoC197Existentes = nullptr;
  bool FMovProd = true;
  bool FAjuAut = false;
  bool FIsC595 = false;
  bool FApenasGerarC195 = false;
  int FTipoLancamentoCodigo = 0;
  std::string FTipoLancamentoDescricao;
  bool FTipoLancamentoHabilitado = false;
};

class Toka_emp_tc197entMGR : public Toka_emp_tc197PadraoMGR {
  KVT_CLASS(Toka_emp_tc197entMGR, Toka_emp_tc197PadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(Toka_emp_tc197PadraoMGR)
  static Toka_emp_tc197entMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class Toka_emp_tc197saiMGR : public Toka_emp_tc197PadraoMGR {
  KVT_CLASS(Toka_emp_tc197saiMGR, Toka_emp_tc197PadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(Toka_emp_tc197PadraoMGR)
  static Toka_emp_tc197saiMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                         bool prHugeFileForTpIntegracao = false);
  std::string GetSQLInconsistencias() override;  // the session's findings of type 9
};

// ---- Product lines covered by an adjustment ------------------------------------------------------

class TOKA_EMP_TMOVENTVINCC197 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVENTVINCC197, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMPRO)
  KVT_COLUNA_INTEGER(ORDEMOBS)
  KVT_COLUNA_INTEGER(ORDEMOUTOBR)
};

class TOKA_EMP_TMOVSAIVINCC197 : public TOKA_EMP_TMOVENTVINCC197 {
  KVT_CLASS(TOKA_EMP_TMOVSAIVINCC197, TOKA_EMP_TMOVENTVINCC197)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTVINCC197)
};

class TOKA_EMP_TMOVENTVINCC197MGR : public TOKA_EMP_TMOVENTVINCC197 {
  KVT_CLASS(TOKA_EMP_TMOVENTVINCC197MGR, TOKA_EMP_TMOVENTVINCC197)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENTVINCC197)
  static TOKA_EMP_TMOVENTVINCC197MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  static TOKA_EMP_TMOVENTVINCC197MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
};

class TOKA_EMP_TMOVSAIVINCC197MGR : public TOKA_EMP_TMOVSAIVINCC197 {
  KVT_CLASS(TOKA_EMP_TMOVSAIVINCC197MGR, TOKA_EMP_TMOVSAIVINCC197)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSAIVINCC197)
  // With a bulk session the rows stage in the session table of the exits.
  static TOKA_EMP_TMOVSAIVINCC197MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVSAIVINCC197MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool GravaTemporarioNaBase() override { return true; }
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override {
    TOKA_EMP_TMOVSAIVINCC197::GetInconsistenciaHugeFile(prLista);
  }
  std::string GetDeleteHugeFileForTpIntegracao() override { return ""; }
};

// ---- Links of the automatic observations of the rate differential ---------------------------------

class TTOL_OKA_EMP_TC195PADRAO : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TC195PADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMOBS)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMDIF)
};

class TTOL_OKA_EMP_TC195PADRAOPR : public TTOL_OKA_EMP_TC195PADRAO {
  KVT_CLASS(TTOL_OKA_EMP_TC195PADRAOPR, TTOL_OKA_EMP_TC195PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TC195PADRAO)
};

class TTOL_OKA_EMP_TC195ENTMGR : public TTOL_OKA_EMP_TC195PADRAO {
  KVT_CLASS(TTOL_OKA_EMP_TC195ENTMGR, TTOL_OKA_EMP_TC195PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TC195PADRAO)
  static TTOL_OKA_EMP_TC195ENTMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class TTOL_OKA_EMP_TC195ENTPRMGR : public TTOL_OKA_EMP_TC195PADRAOPR {
  KVT_CLASS(TTOL_OKA_EMP_TC195ENTPRMGR, TTOL_OKA_EMP_TC195PADRAOPR)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TC195PADRAOPR)
  static TTOL_OKA_EMP_TC195ENTPRMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

// ---- Trace managers of the IVA-SP family ----------------------------------------------------------

class TTOL_OKA_EMP_TC195IVASPMGR : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TC195IVASPMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static TTOL_OKA_EMP_TC195IVASPMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
};

class TTOL_OKA_EMP_TC197IVASPMGR : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TC197IVASPMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static TTOL_OKA_EMP_TC197IVASPMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // Whether a trace row of that company, occurrence key and occurrence type exists.
  bool GetExisteLanTol(int prCodEmp, int prChaveOcorrencia, int prTipoOcorrencia);
};

}  // namespace escrita
