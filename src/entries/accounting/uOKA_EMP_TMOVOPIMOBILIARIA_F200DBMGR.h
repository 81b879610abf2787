#pragma once
// Real-estate operations (F200), their payments and the incurred (F205) and budgeted (F210) costs of
// a payment: the rows' columns and the keys of the server for the rows an import stages. Each key
// method answers the FIRST key of a block of prQtd (the server answers the highest).

#include <optional>
#include <string>
#include <vector>

#include "entries/accounting/uLancamentoEmpreendimentosImobDBMGR.h"
#include "entries/accounting/uLancamentoOnlineDBMGR.h"
#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR;
class TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR;
class TOKA_EMP_TMOVF200VARUNIIMOBMGR;
class TOKA_EMP_TMOVADQUIRENTEMGR;
class TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR;
class TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR;
class TOKA_EMP_TMOVRATOPEIMOBIMGR;

class TOKA_EMP_TMOVOPIMOBILIARIA_F200 : public TLancamentoEmpreendimentosImobDBMGR {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBILIARIA_F200, TLancamentoEmpreendimentosImobDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEmpreendimentosImobDBMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODEMPREENDIMENTO)
  KVT_COLUNA_INTEGER(CODIGOUNIIMOB)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(TIPOOPERIMOB)
  KVT_COLUNA_STRING(NRCONTRATO)
  KVT_COLUNA_DATA(DATACONTRATO)
  KVT_COLUNA_DATA(DATADISTRATO)
  KVT_COLUNA_STRING(INFCOMPLEMENTAR)
  KVT_COLUNA_CURRENCY(VLRINCIALVENDA)
  KVT_COLUNA_INTEGER(QTDPARCELAS)
  KVT_COLUNA_CURRENCY(VLRPARCELA)
  KVT_COLUNA_CURRENCY(VLRCOMISSAO)
  KVT_COLUNA_CURRENCY(VLRREC)
  KVT_COLUNA_CURRENCY(VLRDEV)
  KVT_COLUNA_CURRENCY(SALDOANT)
  KVT_COLUNA_BOOLEAN(IRPJEXIGSUSP)
  KVT_COLUNA_BOOLEAN(CSLLEXIGSUSP)
  KVT_COLUNA_BOOLEAN(PISEXIGSUSP)
  KVT_COLUNA_BOOLEAN(COFINSEXIGSUSP)
  KVT_COLUNA_DATA(DATAINIIRPJ)
  KVT_COLUNA_DATA(DATAFIMIRPJ)
  KVT_COLUNA_DATA(DATAINICSLL)
  KVT_COLUNA_DATA(DATAFIMCSLL)
  KVT_COLUNA_DATA(DATAINIPIS)
  KVT_COLUNA_DATA(DATAFIMPIS)
  KVT_COLUNA_DATA(DATAINICOFINS)
  KVT_COLUNA_DATA(DATAFIMCOFINS)
  KVT_COLUNA_INTEGER(CODSCP)
  KVT_COLUNA_INTEGER(REFSOC)
  KVT_COLUNA_INTEGER(TIPOCONTABILIZACAO)
  KVT_COLUNA_BOOLEAN(DISTRATOVLRENTRADA)
  KVT_COLUNA_INTEGER(CODTIPO)
  KVT_COLUNA_INTEGER(TIPOLANINCLU)
  KVT_COLUNA_INTEGER(CODUSU)
  KVT_COLUNA_INTEGER(CODUSUINCLU)
  KVT_COLUNA_DATA(DATALAN)
  KVT_COLUNA_DATA(HORALAN)
  KVT_COLUNA_DATA(DATAINCLUSAO)
  KVT_COLUNA_DATA(HORAINCLUSAO)
  // Kept in the object only.
  void SetDistValorEntrada(bool prValor) { FDistValorEntrada = prValor; }
  bool GetDistValorEntrada() const { return FDistValorEntrada; }

private:
  bool FDistValorEntrada = false;
};

// One stored operation as the overlap rule and the duplicate check read it.
struct TPeriodoContratoImob {
  TDateTime DataContrato;
  TDateTime DataDistrato;  // 0: the contract stands
};

class TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR : public TOKA_EMP_TMOVOPIMOBILIARIA_F200 {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR, TOKA_EMP_TMOVOPIMOBILIARIA_F200)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBILIARIA_F200)
  ~TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR() override;
  // For editing (prCad) or consultation with the children of an operation, or for an import
  // session with the staged accounting (posting list, links, account updates, incorporation and
  // cost-centre rows of postings).
  static TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetChaveLancamento(int prEmp, int prChave, int prQtd);
  bool Inicializa() override;

  // Opens the company's operations with the names of their participant, development, unit,
  // operation type, entry types, users and SCP.
  void GetConsulta(int prCodEmp);

  // ---- rules of the operation
  // Whether a new period (contract, cancellation; 0 when none) collides with a stored one of the
  // same unit.
  static bool ColidePeriodo(TDateTime prContrato, TDateTime prDistrato, const TPeriodoContratoImob& prExistente);
  // True (after the warning) when another operation of the unit has a colliding period.
  bool ValidaLancamento(int prCodEmp, int prChave, int prEmpreendimento, int prUnidade, TDateTime prContrato,
                        TDateTime prDistrato);
  // Key of a stored operation of the same company, development, unit, contract date and
  // participant (none when 0) whose contract number is the same, trimmed and in any case; 0 when
  // none.
  int GetChaveDuplicada(int prCodEmp, int prEmpreendimento, int prUnidade, TDateTime prContrato,
                        const std::string& prNrContrato, int prCodTer);
  // Appends the instalment rows 1..n of the operation to the payments and writes them.
  void GerarParcelas();
  void SetQTDParcelas(int prQtd) { FQTDParcelas = prQtd; }
  void SetVlrParcelas(Currency prValor) { FVlrParcelas = prValor; }
  void SetCodigoEmp(int prCodEmp) { FCodEmp = prCodEmp; }
  void SetChavelan(int prChave) { FChave = prChave; }
  // Classification of the configuration titles of an operation type.
  static void GetArrayLanOnline(int prTipoOper, std::vector<std::string>& prLista);
  // Operation type of the registry's type code (BDTIPOOPERIMOB), 0 when unknown.
  int GetTipoOperImob(int prCodTipoOper);
  bool PodeAddCampoAtu(const std::string& prCampo) override;
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  int GetCodEmpSCP() override;
  // In an import session: before the rows are written, the stored postings of the operations the
  // session updates with postings of their own are removed.
  void BeforeCommit() override;
  int GetTipoContabilizacao() override { return CampoInteiro("BDTIPOCONTABILIZACAO"); }
  int GetParticipanteAdquirente() override;
  std::string GetInsertLanTabIntermediariaOnline() override;
  std::string GetSQLDeletaTolOnline(int prCodEmp, int prChave, int prOrdemPgto) override;
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Lançamento de operações imobiliárias"; }

  // ---- accounting of the operation
  // On a save: the stored postings of the row are replaced by those of GetInsertsOnline.
  bool OnLine() override;
  // The postings of the current row: the provision (split among two or more acquirers) on the
  // contract date, the values received and returned on the cancellation date.
  void GetInsertsOnline();
  // The statements that remove the row's stored postings with their links (the provision's kept
  // when FNaoAlteraProvisaoLan), queued before the row is accounted.
  void DeleteDadosOnLine();
  // The history-complement values of the row being posted.
  void SetArrayComplementoHistorico();
  // Regenerates into the manager's accounting object the postings of company prEmpresa's
  // operations with contract date from prDataIni to prDataFim (no upper bound when that is 0): a
  // pass that only checks the accounts into prLista, then, from the first operation again, a pass
  // that posts. The manager's rows are the period's operations afterwards.
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  using TOKA_EMP_TMOVOPIMOBILIARIA_F200::GetScriptDeleteIntermediarios;
  // The statement that removes the link rows (and, by their triggers, the postings) of the
  // company's operations with contract date in the period, both ends included.
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano,
                                                         int prEmpresa);
  bool GetRecontabilizando() const { return FRecontabilizando; }
  // Apportionment lines of the provision (editing and consultation managers).
  TOKA_EMP_TMOVRATOPEIMOBIMGR* GetRateio() const { return FRateio; }
  // Cost-centre lines of the provision.
  TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR* GetCentrosCustoProvisao() const { return FOKA_EMP_TMOVCCPADRAO; }

  void SetCODTIPOIMPORTACAOLAY(int prTipo) { FCODTIPOIMPORTACAOLAY = prTipo; }
  void SetImportacaoLay(bool prValor) { FImportacaoLay = prValor; }
  void SetNaoAlteraProvisaoLan(bool prValor) { FNaoAlteraProvisaoLan = prValor; }
  bool GetLancInconsistente() const { return FLancInconsistente; }
  void SetLancInconsistente(bool prValor) { FLancInconsistente = prValor; }
  void SetOperImob(int prTipo) { FOperImob = prTipo; }

  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* GetPagamentos() const { return FOKA_EMP_TMOVOPIMOBI_F200_PGTO; }
  TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR* GetProcessosF211() const { return FOKA_EMP_TMOVOPIMOB_PROREF_F211; }
  TOKA_EMP_TMOVF200VARUNIIMOBMGR* GetVariacaoUnidades() const { return FOKA_EMP_TMOVF200VARUNIIMOB; }
  TOKA_EMP_TMOVADQUIRENTEMGR* GetAdquirentes() const { return fOKA_EMP_TMOVADQUIRENTE; }
  TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR* GetDistratos() const { return FOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR; }
  void SetOKA_EMP_TMOVOPIMOBI_F200_PGTO(TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* prMgr) { FOKA_EMP_TMOVOPIMOBI_F200_PGTO = prMgr; }
  void SetOKA_EMP_TMOVADQUIRENTE(TOKA_EMP_TMOVADQUIRENTEMGR* prMgr) { fOKA_EMP_TMOVADQUIRENTE = prMgr; }

private:
  TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* FOKA_EMP_TMOVOPIMOBI_F200_PGTO = nullptr;
  TOKA_EMP_TMOVOPIMOB_PROREF_F211MGR* FOKA_EMP_TMOVOPIMOB_PROREF_F211 = nullptr;
  TOKA_EMP_TMOVF200VARUNIIMOBMGR* FOKA_EMP_TMOVF200VARUNIIMOB = nullptr;
  TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR* FOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR = nullptr;
  TOKA_EMP_TMOVADQUIRENTEMGR* fOKA_EMP_TMOVADQUIRENTE = nullptr;
  TOKA_EMP_TMOVCCOPIMOBI_F200_PROVMGR* FOKA_EMP_TMOVCCPADRAO = nullptr;
  TOKA_EMP_TMOVRATOPEIMOBIMGR* FRateio = nullptr;
  // Values of the history complement.
  std::string FUNIDIMOB, FTIPOPE, FNOMPART, FINFCOMPOPIMOB, FEMPREEND, FCNPJPART, FNRCONTRATO;
  TConf_Online_Lista FConta, FContaVlrRecContr, FContaVlrDevContr;
  int FAdquirenteAtual = 0;
  // The acquirers of the row (participant, share in percent): those held for it, else the stored.
  std::vector<std::pair<int, Currency>> LeAdquirentes();
  void LeDescricoes();
  // The split of value prValor over the provision's cost-centre lines, tied to posting prChaveLan.
  void SetDadosCCProvisao(int prChaveLan, Currency prValor, bool prTDCFixo, char prLados);
  int FOperImob = 0;
  bool FRecontabilizando = false;
  int FCODTIPOIMPORTACAOLAY = 0;
  bool FLancInconsistente = false;
  bool FNaoAlteraProvisaoLan = false;
  bool FImportacaoLay = false;
  int FQTDParcelas = 0;
  int FCodEmp = 0;
  int FChave = 0;
  Currency FVlrParcelas;
  int FCodSCPCadEmpresa = -1;
};

// Refunds of a cancelled operation, numbered by the server.
class TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)
  static TOKA_EMP_TMOV_OP_IMOB_DISTRATO_MGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_CURRENCY(VALORPGTO)
  // The operation whose refunds are handled.
  void SetCODEMPOperacao(int prCodEmp) { FCODEMP = prCodEmp; }
  void SetCHAVEOperacao(int prChave) { FCHAVE = prChave; }
  // The first of prQtd new refund orders of the operation.
  static int GetChaveServidor(int prCodEmp, int prChave, int prQtd);
  // What was refunded for the operation, as stored (a row being typed counts with its stored
  // value and stays as it is). The arguments are those the host passes; the operation is the
  // manager's own.
  Currency GetTotalPago(int prCodEmp, int prChave, int prOrdem);

private:
  int FCODEMP = 0;
  int FCHAVE = 0;
};

class TOKA_EMP_TMOVOPIMOBI_F200_PGTO : public TLancamentoEmpreendimentosImobDBMGR {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBI_F200_PGTO, TLancamentoEmpreendimentosImobDBMGR)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoEmpreendimentosImobDBMGR)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPGTO)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_INTEGER(CODPLANOONLINE)
  KVT_COLUNA_INTEGER(CHAVEPLANOONLINE)
  KVT_COLUNA_DATA(DATAPGTO)
  KVT_COLUNA_CURRENCY(VLRATUALUNIDADE)
  KVT_COLUNA_CURRENCY(VLRORIGPARCELA)
  KVT_COLUNA_CURRENCY(DESCONTOPAR)
  KVT_COLUNA_CURRENCY(JUROSPAR)
  KVT_COLUNA_CURRENCY(MULTAPAR)
  KVT_COLUNA_CURRENCY(ACRESCIMOPAR)
  KVT_COLUNA_CURRENCY(VLRTOTRECPAR)
  KVT_COLUNA_CURRENCY(BASEPIS)
  KVT_COLUNA_CURRENCY(BASECOFINS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_STRING(INFCOMP)
  // Copies the postings use, never written to the row: the posting date and the PIS and COFINS
  // that decide whether those taxes are posted.
  void SetDataPGTO_(TDateTime prData) { FDataPGTO_ = prData; }
  void SetVLRORIGPARCELA_(Currency prValor) { FVLRORIGPARCELA_ = prValor; }
  void SetVLRPIS_(Currency prValor) { FVLRPIS_ = prValor; }
  void SetVLRCOFINS_(Currency prValor) { FVLRCOFINS_ = prValor; }

protected:
  TDateTime FDataPGTO_;
  Currency FVLRORIGPARCELA_, FVLRPIS_, FVLRCOFINS_;
};

// (The payments' manager, TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR, is in uLancamentoOnlineEmpImobF200DBMGR.h
// with its cost-centre hand-off.)

// Incurred (F205) and budgeted (F210) costs of a payment.
class TOKA_EMP_TMOVOPIMOBCUSPADRAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBCUSPADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPGTO)
  KVT_COLUNA_INTEGER(ORDEMCUSTO)
  KVT_COLUNA_INTEGER(CODCSTCOF)
  KVT_COLUNA_INTEGER(CODCSTPIS)
  KVT_COLUNA_CURRENCY(BASEPIS)
  KVT_COLUNA_CURRENCY(BASECOFINS)
  KVT_COLUNA_CURRENCY(ALIQPIS)
  KVT_COLUNA_CURRENCY(ALIQCOFINS)
  KVT_COLUNA_CURRENCY(VLRPIS)
  KVT_COLUNA_CURRENCY(VLRCOFINS)
  KVT_COLUNA_CURRENCY(VLRCUSTO)
  KVT_COLUNA_CURRENCY(VLREXCLUSAO)
  // Checks of a staged cost: its operation and payment, and its PIS and COFINS CST (internal
  // codes of the registries, compared as numbers). prInicio opens the messages.
  void VerificaCusto(TInconsistencias_KVT* prLista, const std::string& prInicio);
};

class TOKA_EMP_TMOVOPIMOBCUSINCORMGR : public TOKA_EMP_TMOVOPIMOBCUSPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBCUSINCORMGR, TOKA_EMP_TMOVOPIMOBCUSPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBCUSPADRAO)
  static TOKA_EMP_TMOVOPIMOBCUSINCORMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetOrdemCustoLancamento(int prEmp, int prChave, int prOrdemPgto, int prOrdem, int prQtd);
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
};

class TOKA_EMP_TMOVOPIMOBCUSORCAMGR : public TOKA_EMP_TMOVOPIMOBCUSPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVOPIMOBCUSORCAMGR, TOKA_EMP_TMOVOPIMOBCUSPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVOPIMOBCUSPADRAO)
  static TOKA_EMP_TMOVOPIMOBCUSORCAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  static int GetOrdemCustoLancamento(int prEmp, int prChave, int prOrdemPgto, int prOrdem, int prQtd);
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
};

// Postings of real-estate payments (TOL_OKA_EMP_TMOVOPIMOBI_F200_PG): posting key, company, operation
// key, payment order, accounting company.
class TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVELAN)
  KVT_COLUNA_INTEGER(ORDEMPGTO)
};

class TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR : public TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG {
  KVT_CLASS(TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR, TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG)

public:
  KVT_CONSTRUTOR_TABELA(TTOL_OKA_EMP_TMOVOPIMOBI_F200_PG)
  static TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
