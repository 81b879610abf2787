#pragma once
// The block M values only the user knows, per company and reference: credit adjustments
// (M110/M510) with their detail (M115/M515), exclusions of cooperatives (M211/M611), base
// adjustments (M215/M615), deferred contribution and credit of sales to public bodies (M230/M630),
// deferred contribution now due (M300/M700) and the miscellaneous deductions of register F700. The
// managers keep and list the rows; keys come from the application server.

#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/Currency.h"

namespace escrita {
class TCustomEdit;
}

namespace escrita::contribuicoes {

// What a consultation lists: the companies (none: every company) and the references from RefIni to
// RefFim (0: no bound). Written into the statement by the program, never as text of the caller.
struct TFiltroAjustesBlocoM {
  std::vector<int> Empresas;
  int RefIni = 0;
  int RefFim = 0;
};

// ---- credit adjustments and their detail --------------------------------------------------------

class TOKA_EMP_TCREDAJU_M110_M510 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCREDAJU_M110_M510, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_INTEGER(CODCRE_4_3_6)
  KVT_COLUNA_INTEGER(CODAJUEFDC)
  KVT_COLUNA_INTEGER(TIPOAJUSTE)
  KVT_COLUNA_CURRENCY(VLRAJUPIS)
  KVT_COLUNA_CURRENCY(VLRAJUCOFINS)
  KVT_COLUNA_STRING(NUMERODOC)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_DATA(DATAREF)
};

class TOKA_EMP_TDETAJU_M115_M515 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TDETAJU_M115_M515, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_CURRENCY(VALORPIS)
  KVT_COLUNA_CURRENCY(VALORCOFINS)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_CURRENCY(BCPIS)
  KVT_COLUNA_CURRENCY(BCCOFINS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_DATA(DATAOPEPIS)
  KVT_COLUNA_DATA(DATAOPECOFINS)
  KVT_COLUNA_STRING(DESCRICAOAJU)
  KVT_COLUNA_INTEGER(CODPLAPADRAO)
  KVT_COLUNA_INTEGER(CODTPLA)
  KVT_COLUNA_STRING(INFCOMP)
};

class TOKA_EMP_TDETAJU_M115_M515MGR : public TOKA_EMP_TDETAJU_M115_M515 {
  KVT_CLASS(TOKA_EMP_TDETAJU_M115_M515MGR, TOKA_EMP_TDETAJU_M115_M515)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TDETAJU_M115_M515)
  ~TOKA_EMP_TDETAJU_M115_M515MGR() override;
  // Always in memory under its adjustment, the order "BDORDEM" numbered by the framework; saved with
  // the adjustment. No key of its own from the server.
  static TOKA_EMP_TDETAJU_M115_M515MGR* CreateMgr(TComponent* prOwner, bool prCad);
  // Structure only.
  static TOKA_EMP_TDETAJU_M115_M515MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // "TfrLancamentoDetAjusteM115M515", owned by the owner of this manager's owner.
  void Show();
  // Sums the PIS and COFINS of every detail held into ValorM115 / ValorM515 (four decimals) and
  // answers whether they equal ValorM110 / ValorM510 exactly.
  bool ValidaValor();

  void SetValorM110(Currency prValor) { FValorM110 = prValor; }
  void SetValorM510(Currency prValor) { FValorM510 = prValor; }
  Currency GetValorM110() const { return FValorM110; }
  Currency GetValorM510() const { return FValorM510; }
  Currency GetValorM115() const { return FValorM115; }
  Currency GetValorM515() const { return FValorM515; }
  // The screen's company and key edits (handed, not owned).
  void SetCodEmp(TCustomEdit* prEdit) { FCodEmp = prEdit; }
  TCustomEdit* GetCodEmp() const { return FCodEmp; }
  void SetChave(TCustomEdit* prEdit) { FChave = prEdit; }
  TCustomEdit* GetChave() const { return FChave; }

private:
  TCustomEdit* FCodEmp = nullptr;
  TCustomEdit* FChave = nullptr;
  Currency FValorM110, FValorM510, FValorM115, FValorM515;
};

class TOKA_EMP_TCREDAJU_M110_M510MGR : public TOKA_EMP_TCREDAJU_M110_M510 {
  KVT_CLASS(TOKA_EMP_TCREDAJU_M110_M510MGR, TOKA_EMP_TCREDAJU_M110_M510)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCREDAJU_M110_M510)
  ~TOKA_EMP_TCREDAJU_M110_M510MGR() override;
  // "tbOKA_EMP_TCREDAJU_M110_M510" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta",
  // with its detail manager (same prCad, owned; its rows are saved with each adjustment).
  static TOKA_EMP_TCREDAJU_M110_M510MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // prQtdChave keys of the company from the application server: the highest of the block.
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The adjustments with the descriptions of their credit type, adjustment code and partnership; of
  // the companies given (none: every company).
  void GetConsulta(const std::vector<int>& prCodEmp);
  TOKA_EMP_TDETAJU_M115_M515MGR* GetOKA_EMP_TDETAJU_M115_M515MGR() const { return FDetalhe; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_EMP_TDETAJU_M115_M515MGR* FDetalhe = nullptr;  // owned
};

// ---- cooperatives, base adjustments, deferrals, F700 deductions --------------------------------

class TOKA_EMP_TSOCCOOPM211M611 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TSOCCOOPM211M611, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_INTEGER(CODCSOCIAL)
  KVT_COLUNA_INTEGER(TIPOSOCCOOP)
  KVT_COLUNA_CURRENCY(VLREXCLUGERPIS)
  KVT_COLUNA_CURRENCY(VLREXCLUGERCOFINS)
  KVT_COLUNA_CURRENCY(VLREXCLUBCPIS)
  KVT_COLUNA_CURRENCY(VLREXCLUBCCOFINS)
};

class TOKA_EMP_TSOCCOOPM211M611MGR : public TOKA_EMP_TSOCCOOPM211M611 {
  KVT_CLASS(TOKA_EMP_TSOCCOOPM211M611MGR, TOKA_EMP_TSOCCOOPM211M611)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TSOCCOOPM211M611)
  static TOKA_EMP_TSOCCOOPM211M611MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TSOCCOOPM211M611MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The rows with the descriptions of their contribution code, cooperative kind and partnership.
  void GetConsulta(const TFiltroAjustesBlocoM& prFiltro);
};

class TOKA_EMP_TLANAJUM215_M615 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TLANAJUM215_M615, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_INTEGER(CODCSOCIAL)
  KVT_COLUNA_INTEGER(CODNATDEF)
  KVT_COLUNA_INTEGER(COD_AJ_BC)
  // 0 reduction, 1 increase: the column BDIND_AJ_BC, which the consultation shows as its caption.
  KVT_COLUNA_NOMES(INTEGER, GetIND_AJ_BC_, SetIND_AJ_BC_, "BDIND_AJ_BC")
  KVT_COLUNA_CURRENCY(VL_AJ_BC_PIS)
  KVT_COLUNA_CURRENCY(VL_AJ_BC_COFINS)
  KVT_COLUNA_STRING(NUMDOC)
  KVT_COLUNA_STRING(DESCR_AJ_BC)
  KVT_COLUNA_DATA(DT_REF_AJU)
  KVT_COLUNA_STRING(CNPJ_ESTAB)
  KVT_COLUNA_STRING(INFO_COMPL)
};

class TOKA_EMP_TLANAJUM215_M615MGR : public TOKA_EMP_TLANAJUM215_M615 {
  KVT_CLASS(TOKA_EMP_TLANAJUM215_M615MGR, TOKA_EMP_TLANAJUM215_M615)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TLANAJUM215_M615)
  static TOKA_EMP_TLANAJUM215_M615MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The rows with their code descriptions, the indicator's caption in bdind_aj_bc ("0 - Ajuste de
  // redução", "1 - Ajuste de acréscimo") and the account's name.
  void GetConsulta(const TFiltroAjustesBlocoM& prFiltro);
};

class TOKA_EMP_TINFADIDEFM230630 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TINFADIDEFM230630, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_STRING(CNPJPJRELACIONADA)
  KVT_COLUNA_INTEGER(CODCRE_4_3_6)
  KVT_COLUNA_INTEGER(CODCSOCIAL)
  KVT_COLUNA_CURRENCY(VLRVENDAPIS)
  KVT_COLUNA_CURRENCY(VLRVENDACOFINS)
  KVT_COLUNA_CURRENCY(VLRNRECPIS)
  KVT_COLUNA_CURRENCY(VLRNRECCOFINS)
  KVT_COLUNA_CURRENCY(VLRCONDEFPIS)
  KVT_COLUNA_CURRENCY(VLRCONDEFCOFINS)
  KVT_COLUNA_CURRENCY(VLRCREDEFPIS)
  KVT_COLUNA_CURRENCY(VLRCREDEPCOFINS)
};

class TOKA_EMP_TINFADIDEFM230630MGR : public TOKA_EMP_TINFADIDEFM230630 {
  KVT_CLASS(TOKA_EMP_TINFADIDEFM230630MGR, TOKA_EMP_TINFADIDEFM230630)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TINFADIDEFM230630)
  static TOKA_EMP_TINFADIDEFM230630MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TINFADIDEFM230630MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The rows with the public body's name and the descriptions of their codes and partnership.
  void GetConsulta(const TFiltroAjustesBlocoM& prFiltro);
};

class TOKA_EMP_TINFADIDEFM300M700 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TINFADIDEFM300M700, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_INTEGER(TIPOPROD)
  KVT_COLUNA_INTEGER(CODCSOCIAL)
  KVT_COLUNA_INTEGER(CODNATDEF)
  KVT_COLUNA_CURRENCY(VLRCONTRIPIS)
  KVT_COLUNA_CURRENCY(VLRCONTRICOFINS)
  KVT_COLUNA_CURRENCY(VLRCREPIS)
  KVT_COLUNA_CURRENCY(VLRCRECOFINS)
  KVT_COLUNA_DATA(DATAREC)
};

class TOKA_EMP_TINFADIDEFM300M700MGR : public TOKA_EMP_TINFADIDEFM300M700 {
  KVT_CLASS(TOKA_EMP_TINFADIDEFM300M700MGR, TOKA_EMP_TINFADIDEFM300M700)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TINFADIDEFM300M700)
  static TOKA_EMP_TINFADIDEFM300M700MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TINFADIDEFM300M700MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The rows with the descriptions of their codes and partnership and what is left to collect
  // (BDContriRecPis, BDContriRecCOF: deferred contribution less the credit deducted).
  void GetConsulta(const TFiltroAjustesBlocoM& prFiltro);
};

class TOKA_EMP_TORIDEDF700 : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TORIDEDF700, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(ORIGEMDED)
  KVT_COLUNA_INTEGER(INDNATDED)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_CURRENCY(BASEDEDUCAO)
  KVT_COLUNA_STRING(CNPJPJRELACIONADA)
  KVT_COLUNA_STRING(INFCOMP)
};

class TOKA_EMP_TORIDEDF700MGR : public TOKA_EMP_TORIDEDF700 {
  KVT_CLASS(TOKA_EMP_TORIDEDF700MGR, TOKA_EMP_TORIDEDF700)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TORIDEDF700)
  static TOKA_EMP_TORIDEDF700MGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TORIDEDF700MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The rows with the descriptions of their origin and nature and the participant's name.
  void GetConsulta(const TFiltroAjustesBlocoM& prFiltro);
};

}  // namespace escrita::contribuicoes
