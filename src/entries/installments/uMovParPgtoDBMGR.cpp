/*
 * Creates the settlement managers of the entry kinds, generates and saves settlement rows with
 * their postings, and builds the SQL that a settlement run reads. GerarPagamentoBaixa loads
 * accounts and context, GerarPagamentoParcela fills the row and GravaBaixaAtual saves it, with
 * OnLine deciding whether it is posted. The movement kind in FTIPOMOVIMENTO_MGR and the company
 * and key in FCODEMP_MGR and FCHAVE_MGR steer the account and withholding lookups, so they are set
 * before those are called. A run first fills TMP_TBAIXAPARC, and GetTableJoinParcelamento then
 * joins the installments to it.
 */
#include "entries/installments/uMovParPgtoDBMGR.h"

#include <algorithm>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/MoedasMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

bool TMovParPgtoMGR::Inicializa() {
  TMovParPgto::Inicializa();
  // Null, not zero, marks a company that was not given: the account lookups then fall back on the
  // row's own BDCODEMP, and SetDAORetencoesBaixa loads nothing while the company or the key is
  // null.
  FCODEMP_MGR = Variant();
  FNUMDOCINI_MGR = "0";
  FCHAVE_MGR = Variant();
  FCODTER_MGR = 0;
  // A neutral kind sends the switches on it to their default branch. GetTabelasBaixa, for example,
  // then chooses by class name instead.
  FTIPOMOVIMENTO_MGR = tmTodos;
  FTIPOMOVIMENTOPAGAMENTO_MGR = tmpNenhum;
  FContas = nullptr;
  FChave = 0;
  FOrdemPar = 0;
  FOrdemPgto = 0;
  FNrDoc = Variant("0");
  FIsPagamento = false;
  FIsRecebimento = false;
  return true;
}

std::string TMovParPgtoMGR::GetNomeProcesso() { return std::string(); }

namespace movparpgto_kinds {

template <class T>
T* CriaPagamentos(TComponent* prOwner, const std::string& prTabela, const std::string& prProcesso, bool prCad,
                  bool prMemory, bool prIntegracao) {
  TLigacaoTabela wLigacao = LigacaoTabela(prTabela, prCad);
  // Memory mode wins over import mode. Both number by bdCODPGTOPAR, the settlement's number within
  // its installment; with neither flag the binding stays as LigacaoTabela returned it.
  if (prMemory) {
    wLigacao.TypePost = tpMemory;
    wLigacao.OrderField = "bdCODPGTOPAR";
  } else if (prIntegracao) {
    wLigacao.TypePost = tpIntegracao;
    wLigacao.OrderField = "bdCODPGTOPAR";
  }
  auto* w = CriaMgrTabela<T>(prOwner, wLigacao);
  w->SetProcessoBloqueioLanc(prProcesso);
  return w;
}

// The host creates the base settlement manager (bound to the other-document settlements, the
// tables of its class) and the service settlement manager by class name.
struct TRegistroClasses_MovParPgto {
  // Registration happens while the global object below is being constructed, and its destructor
  // takes both names out again, so the registry keeps no pointer to these functions after this
  // object is gone.
  TRegistroClasses_MovParPgto() {
    TClassRegistry::RegisterClass("TMovParPgtoMGR", [](TComponent* prOwner) -> TComponent* {
      return CriaPagamentos<TMovParPgtoMGR>(prOwner, "OKA_EMP_TMOVF100PARPGTO", "frLancamentoDemaisDocumentos", false,
                                            false, false);
    });
    TClassRegistry::RegisterClass("TMovParPgtoSerMGR", [](TComponent* prOwner) -> TComponent* {
      return TMovParPgtoSerMGR::CreateMgr(prOwner, false);
    });
  }
  ~TRegistroClasses_MovParPgto() {
    TClassRegistry::UnRegisterClass("TMovParPgtoMGR");
    TClassRegistry::UnRegisterClass("TMovParPgtoSerMGR");
  }
};
// Nothing reads this object; it exists for its constructor and destructor. Removing it as unused
// would leave both class names without the registration made here.
const TRegistroClasses_MovParPgto gRegistroClasses_MovParPgto;

}  // namespace movparpgto_kinds

TMovParPgtoDemDocMGR* TMovParPgtoDemDocMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory,
                                                      bool prIntegracao) {
  const std::string wTabela = "OKA_EMP_TMOVF100PARPGTO";
  auto* w = movparpgto_kinds::CriaPagamentos<TMovParPgtoDemDocMGR>(prOwner, wTabela, "frLancamentoDemaisDocumentos",
                                                                   prCad, prMemory, prIntegracao);
  // The typed null casts add columns of the entry and the installment beside the table's own, so
  // an import can carry them in the same row, and the null company keeps stored settlements out of
  // the result. The list is fixed here, while the other kinds check theirs against the catalogue.
  // The condition repeats the precedence of CriaPagamentos: a memory binding opens no import
  // query.
  if (prIntegracao && !prMemory)
    w->CommandText("        SELECT " + wTabela +
                   ".*, Cast(null as VarChar(10)) as bdAPELIDOCONTA, Cast(null as VarChar(100)) as BDNOMCTA, "
                   "Cast(null as VarChar(20)) as BDAPECTA, cast(null as integer) as BDNUMDOCINI, "
                   "cast(null as varchar(60)) as BDDUPLICATAPAR, cast(null as varchar(15)) as BDPROMISSPAR, "
                   "cast(null as varchar(15)) as BDRECIBOPAR, cast(null as varchar(100)) as BDNOMETER, "
                   "cast(null as integer) as BDCODTER, cast(null as integer) as BDIND_OPER, "
                   "cast(null as integer) as BDCODTIPODOC, cast(null as integer) as BDIDPULVO, "
                   "cast(null as varchar(5)) as BDESPECIE, cast(null as integer) as BDINCONSISTENTE FROM " +
                   wTabela + " where bdCODEMP is null ");
  return w;
}

std::string TMovParPgtoDemDocMGR::GetNomeProcesso() { return "Pagamento de demais documentos"; }

bool TMovParPgtoDemDocMGR::Inicializa() {
  TMovParPgtoMGR::Inicializa();
  FIND_OPER = 0;
  FCODTIPODOC = 0;
  FNAOCONTABILIZA = false;
  return true;
}

// Codes 0 and 1 both mean an ordinary payment, so the way back through CodigoDoTipoBaixa is not
// exact for 0: it returns 1. A code outside 0 to 7 gives tbpNenhum, which goes back as 0.
TTipoBaixaParcela TipoBaixaDoCodigo(int prCodigo) {
  switch (prCodigo) {
    case 0:
    case 1: return tbpPagamento_Recebimento;
    case 2: return tbpDesconto;
    case 3: return tbpMulta;
    case 4: return tbpJuros;
    case 5: return tbpOutros;
    case 6: return tbpCustasCartorio;
    case 7: return tbpPercas;
    default: return tbpNenhum;
  }
}

int CodigoDoTipoBaixa(TTipoBaixaParcela prTipo) {
  switch (prTipo) {
    case tbpPagamento_Recebimento: return 1;
    case tbpDesconto: return 2;
    case tbpMulta: return 3;
    case tbpJuros: return 4;
    case tbpOutros: return 5;
    case tbpCustasCartorio: return 6;
    case tbpPercas: return 7;
    default: return 0;
  }
}

// The movement kind decides first and the class name is read only when the kind has no case here,
// such as tmTodos. With tmEntradas and the class TMovParPgtoSaiMGR the incoming tables are
// returned.
TTabelasBaixa GetTabelasBaixa(TTipoMovimento prTipo, std::string_view prClasse) {
  const TTabelasBaixa wEnt{"OKA_EMP_TMOVENTPAR", "OKA_EMP_TMOVENTPARPGTO", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS",
                           "TOL_OKA_EMP_TMOVENTPARPGTO"};
  const TTabelasBaixa wSai{"OKA_EMP_TMOVSAIPAR", "OKA_EMP_TMOVSAIPARPGTO", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS",
                           "TOL_OKA_EMP_TMOVSAIPARPGTO"};
  const TTabelasBaixa wSer{"OKA_EMP_TMOVSERPAR", "OKA_EMP_TMOVSERPARPGTO", "OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS",
                           "TOL_OKA_EMP_TMOVSERPARPGTO"};
  // Other documents have no items table, and the entry table stays empty unless the direction is
  // known. Callers rely on the empty names: GetValorPisCofinsLp reads the taxes from the entry
  // when Itens is empty, and GetTabelaVarCambial puts in the F100 table when Lancamento is empty.
  TTabelasBaixa wDem{"OKA_EMP_TMOVF100PAR", "OKA_EMP_TMOVF100PARPGTO", "", "", "TOL_OKA_EMP_TMOVF100PARPGTO"};
  switch (prTipo) {
    case tmEntradas: return wEnt;
    case tmSaidas: return wSai;
    // tmEntradasEstaduais shares the service tables, which agrees with GetTipoMovBaixa giving it
    // the service codes 2 and 3.
    case tmEntradasEstaduais:
    case tmServicoEmitidos:
    case tmServicoRecebidos: return wSer;
    case tmDemDocOpAqui:
    case tmDemDocOpRec: wDem.Lancamento = "OKA_EMP_TMOVDEMAISDOC_F100"; return wDem;
    case tmDemDoc: return wDem;
    default: break;
  }
  if (prClasse == "TMovParPgtoEntMGR") return wEnt;
  if (prClasse == "TMovParPgtoSaiMGR") return wSai;
  if (prClasse == "TMovParPgtoSerMGR") return wSer;
  return wDem;
}

// Inverse of GetTipoMovBaixa for the codes 0 to 5. Anything else, including the -1 that stands for
// no code, becomes tmTodos.
TTipoMovimento TipoMovimentoDoTipoMov(int prTipoMov) {
  switch (prTipoMov) {
    case 0: return tmEntradas;
    case 1: return tmSaidas;
    case 2: return tmServicoEmitidos;
    case 3: return tmServicoRecebidos;
    case 4: return tmDemDocOpAqui;
    case 5: return tmDemDocOpRec;
    default: return tmTodos;
  }
}

// Two kinds need a second value to find their direction. tmEntradasEstaduais with prTipLan 0 gives
// 2 and with another value gives 3; tmDemDoc with prIndOper 1 gives 4 and otherwise 5. The
// arguments are ignored for the remaining kinds, and a kind without a code gives -1.
int GetTipoMovBaixa(TTipoMovimento prTipo, int prTipLan, int prIndOper) {
  switch (prTipo) {
    case tmEntradas: return 0;
    case tmSaidas: return 1;
    case tmServicoEmitidos: return 2;
    case tmServicoRecebidos: return 3;
    case tmEntradasEstaduais: return prTipLan == 0 ? 2 : 3;
    case tmDemDocOpAqui: return 4;
    case tmDemDocOpRec: return 5;
    case tmDemDoc: return prIndOper == 1 ? 4 : 5;
    default: return -1;
  }
}

// Codes 0, 3 and 4 are incoming entries, services received and tmDemDocOpAqui. The codes 1, 2 and
// 5 give false, and so does -1, so false alone does not prove that a row is a receipt.
bool TipoMovEhPagamento(int prTipoMov) { return prTipoMov == 0 || prTipoMov == 3 || prTipoMov == 4; }


namespace movparpgto_kinds {

// The import session's structure of a settlement table: its columns, the account alias and names,
// and the kind's columns of the entry and installment (those the table has already are its own).
void AbreEstruturaImportacao(TMovParPgtoMGR* prMgr, const std::string& prTabela,
                             const std::vector<std::pair<const char*, const char*>>& prExtras) {
  // The names come from the Firebird catalogue, which pads them with blanks, hence the TRIM. The
  // table name is compared as it is written, so it must be passed in the upper case in which the
  // catalogue stores it.
  std::vector<std::string> wExiste;
  for (const auto& r : prMgr->Conexao().ConsultaSQL(
           "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '" + prTabela + "'"))
    wExiste.push_back(AnsiUpperCase(r[0].AsString()));
  std::string w = "        SELECT " + prTabela +
                  ".*, Cast(null as VarChar(10)) as bdAPELIDOCONTA, Cast(null as VarChar(100)) as BDNOMCTA, "
                  "Cast(null as VarChar(20)) as BDAPECTA";
  for (const auto& [wColuna, wTipo] : prExtras) {
    // Both sides are compared in upper case, so bdTIPLAN is recognised when the table already has
    // BDTIPLAN. Without the skip the result would hold two columns of one name, and a lookup by
    // name could reach the empty one.
    if (std::find(wExiste.begin(), wExiste.end(), AnsiUpperCase(wColuna)) != wExiste.end()) continue;
    w += std::string(", ") + wTipo + " as " + wColuna;
  }
  // As with other documents, the null company opens the columns without stored rows. An added
  // column reads, for example, ", Cast(null as integer) as BDCODTER".
  prMgr->CommandText(w + " FROM " + prTabela + " where bdCODEMP is null ");
}

// The lists are static because a reference to them is returned; they must outlive the call.
const std::vector<std::pair<const char*, const char*>>& ExtrasImportacao(char prTipo) {
  // E incoming, S outgoing, V services.
  static const std::vector<std::pair<const char*, const char*>> cEnt = {
      {"BDNUMDOCINI", "Cast(null as integer)"},     {"BDDUPLICATAPAR", "Cast(null as VarChar(60))"},
      {"BDPROMISSPAR", "Cast(null as VarChar(15))"}, {"BDRECIBOPAR", "Cast(null as VarChar(15))"},
      {"BDNOMETER", "Cast(null as VarChar(100))"},   {"BDCODTER", "Cast(null as integer)"},
      {"BDCODNAT", "Cast(null as integer)"},         {"BDIDPULVO", "Cast(null as integer)"},
      {"BDESPECIE", "Cast(null as VarChar(5))"},     {"BDINCONSISTENTE", "Cast(null as integer)"}};
  static const std::vector<std::pair<const char*, const char*>> cSai = {
      {"BDNUMDOCINI", "Cast(null as integer)"},     {"BDNUMDOCFIM", "Cast(null as integer)"},
      {"BDDUPLICATAPAR", "Cast(null as VarChar(60))"}, {"BDPROMISSPAR", "Cast(null as VarChar(15))"},
      {"BDRECIBOPAR", "Cast(null as VarChar(15))"},  {"BDNOMETER", "Cast(null as VarChar(100))"},
      {"BDCODTER", "Cast(null as integer)"},         {"BDCODNAT", "Cast(null as integer)"},
      {"BDIDPULVO", "Cast(null as integer)"},        {"BDESPECIE", "Cast(null as VarChar(5))"},
      {"BDINCONSISTENTE", "Cast(null as integer)"}};
  // Services hold document numbers as text of 15 characters, where the two lists above use
  // integers. bdTIPLAN starts at 0 instead of null, so a row that does not set it still has a
  // value.
  static const std::vector<std::pair<const char*, const char*>> cSer = {
      {"bdTIPLAN", "Cast(0 as integer)"},              {"BDNUMDOCINI", "Cast(null as VarChar(15))"},
      {"BDNUMDOCFIM", "Cast(null as VarChar(15))"},    {"BDDUPLICATAPAR", "Cast(null as VarChar(60))"},
      {"BDPROMISSPAR", "Cast(null as VarChar(15))"},   {"BDRECIBOPAR", "Cast(null as VarChar(15))"},
      {"BDNOMETER", "Cast(null as VarChar(100))"},     {"BDCODTER", "Cast(null as integer)"},
      {"BDCODNAT", "Cast(null as integer)"},           {"BDIDPULVO", "Cast(null as integer)"},
      {"BDESPECIE", "Cast(null as VarChar(5))"},       {"BDINCONSISTENTE", "Cast(null as integer)"}};
  // Any letter other than E or S gets the service list, so a new kind needs its own case here.
  return prTipo == 'E' ? cEnt : prTipo == 'S' ? cSai : cSer;
}

}  // namespace movparpgto_kinds

TMovParPgtoEntMGR* TMovParPgtoEntMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  auto* w = movparpgto_kinds::CriaPagamentos<TMovParPgtoEntMGR>(prOwner, "OKA_EMP_TMOVENTPARPGTO",
                                                                "frLancamentoEntrada", prCad, prMemory, prIntegracao);
  // The structure is opened under the same condition that made the binding tpIntegracao in
  // CriaPagamentos. If the two conditions differed, a memory manager would receive a query on the
  // stored table.
  if (prIntegracao && !prMemory)
    movparpgto_kinds::AbreEstruturaImportacao(w, "OKA_EMP_TMOVENTPARPGTO", movparpgto_kinds::ExtrasImportacao('E'));
  return w;
}
std::string TMovParPgtoEntMGR::GetNomeProcesso() { return "Pagamento de entrada"; }

TMovParPgtoSaiMGR* TMovParPgtoSaiMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  auto* w = movparpgto_kinds::CriaPagamentos<TMovParPgtoSaiMGR>(prOwner, "OKA_EMP_TMOVSAIPARPGTO", "frLancamentoSaida",
                                                                prCad, prMemory, prIntegracao);
  if (prIntegracao && !prMemory)
    movparpgto_kinds::AbreEstruturaImportacao(w, "OKA_EMP_TMOVSAIPARPGTO", movparpgto_kinds::ExtrasImportacao('S'));
  return w;
}
std::string TMovParPgtoSaiMGR::GetNomeProcesso() { return "Pagamento de saída"; }

TMovParPgtoSerMGR* TMovParPgtoSerMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemory, bool prIntegracao) {
  auto* w = movparpgto_kinds::CriaPagamentos<TMovParPgtoSerMGR>(prOwner, "OKA_EMP_TMOVSERPARPGTO",
                                                                "frLancamentoServico", prCad, prMemory, prIntegracao);
  if (prIntegracao && !prMemory)
    movparpgto_kinds::AbreEstruturaImportacao(w, "OKA_EMP_TMOVSERPARPGTO", movparpgto_kinds::ExtrasImportacao('V'));
  return w;
}
std::string TMovParPgtoSerMGR::GetNomeProcesso() { return "Pagamento de serviço"; }

// Generates and saves one service settlement from the values in d. The accounts and the context
// fields come first because the posting step reads them while the row is being saved; the row
// follows, then its history texts, and the save comes last.
void TMovParPgtoSerMGR::GerarPagamentoBaixa(const TDadosBaixaParcelamento& d) {
  FContasBaixa = GetConfiguracaoPorChave(d.CodPlanoOnline, d.ChaveConfOnline, d.DataPgtoPar);
  // The caller's debit account replaces the configured one, so this has to follow the loading of
  // FContasBaixa, which would overwrite it. Zero or less keeps the configured account.
  if (d.ChaveDebPgto > 0) FContasBaixa.wDebitoPgto = d.ChaveDebPgto;
  // FContas points into this manager's own member, so the accounts stay valid as long as the
  // manager does, and a later load into FContasBaixa changes what FContas shows.
  FContas = &FContasBaixa;
  FTIPOMOVIMENTO_MGR = tmServicoEmitidos;
  FTIPOMOVIMENTOPAGAMENTO_MGR = tmpBaixaParcela;
  FCODEMP_MGR = Variant(d.CodEmp);
  FCHAVE_MGR = Variant(d.Chave);
  FChave = d.Chave;
  FOrdemPar = d.OrdemPar;
  FCodNaturezaBaixaManual = d.CodNat;
  FNOMETER_MGR = d.NomeTerc;
  FNUMDOCINI_MGR = d.NumDoc;
  FNrDoc = Variant(d.NumDoc);
  FCODTER_MGR = d.CodTerc;
  // A code of zero or more makes GerarPagamentoParcela ask the server for the settlement number
  // when the binding is tpTable.
  FTipoServidorBaixa = cCodigoServidor;
  Criar_Contabilizacao(100);  // the row's postings are prepared when it is posted
  GerarPagamentoParcela(d.CodEmp, d.Chave, d.OrdemPar, d.ValorPgtoPar.ToDouble(), d.DataPgtoPar, d.FRetPIS,
                        d.FRetCOFINS, d.FRetCSLL, d.FRetIRRF, d.FRetISSQN, d.FRetINSS, d.FRetFUNRURAL, d.ValorParcela,
                        d.CodPlanoOnline, d.ChaveConfOnline, d.CodTipoBaixa, d.CodNat, d.CodAtvm, d.TipoLan);
  // A payment of zero or less leaves the dataset as GerarPagamentoParcela emptied it, and there is
  // no row to describe or save.
  if (IsEmpty()) return;  // nothing paid
  LimparArrayCompHistorico();
  SetArrayComplementoHistorico();
  // In the municipal service import the row stays in the dataset unsaved, next to the rows of
  // earlier calls, because GerarPagamentoParcela does not empty the dataset in that mode either.
  if (!FIsImportacaoServMun) GravaBaixaAtual();
}

// Incoming counterpart of the service method, with the same order of context, row and save. It
// takes no participant or document number, so those fields keep what they held before, and it
// builds no history texts.
void TMovParPgtoEntMGR::GerarPagamentoBaixa(int prCODEMP, int prCHAVE, int prORDEMPAR, double prVALORPGTOPAR,
                                            TDateTime prDATAPAGTOPAR, Currency prRetPIS, Currency prRetCOFINS,
                                            Currency prRetCSLL, Currency prRetIRRF, Currency prRetISSQN,
                                            Currency prRetINSS, Currency prRetFUNRURAL, Currency prVALORPAR,
                                            int prCodPlanoOnline, int prChaveConfOnline, int prCodTipoBaixa,
                                            int prCodNat, int prCodAtvm) {
  FContasBaixa = GetConfiguracaoPorChave(prCodPlanoOnline, prChaveConfOnline, prDATAPAGTOPAR);
  FContas = &FContasBaixa;
  FTIPOMOVIMENTO_MGR = tmEntradas;
  FTIPOMOVIMENTOPAGAMENTO_MGR = tmpBaixaParcela;
  FCODEMP_MGR = Variant(prCODEMP);
  FCHAVE_MGR = Variant(prCHAVE);
  FChave = prCHAVE;
  FOrdemPar = prORDEMPAR;
  FCodNaturezaBaixaManual = prCodNat;
  FTipoServidorBaixa = cCodigoServidor;
  Criar_Contabilizacao(100);  // the row's postings are prepared when it is posted
  GerarPagamentoParcela(prCODEMP, prCHAVE, prORDEMPAR, prVALORPGTOPAR, prDATAPAGTOPAR, prRetPIS, prRetCOFINS,
                        prRetCSLL, prRetIRRF, prRetISSQN, prRetINSS, prRetFUNRURAL, prVALORPAR, prCodPlanoOnline,
                        prChaveConfOnline, prCodTipoBaixa, prCodNat, prCodAtvm, 0);
  // Without this check a payment of zero or less would go on to the save with no row.
  if (IsEmpty()) return;
  GravaBaixaAtual();
}


// prTipo is the server's kind code and not the movement code. CodigoServidor shows the difference:
// movement codes 2 and 3 are both 2 for the server, and 4 and 5 are both 3.
int TMovParPgtoMGR::GetNovoCodigoPagamento(int prTipo, int prCodEmp, int prChave, int prOrdemPar) {
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(nullptr);
  return wCliente->GetCodigoPagamentoParcela(prTipo, prCodEmp, prChave, prOrdemPar);
}

// ---- queries ------------------------------------------------------------------------------------

void TMovParPgtoMGR::SelectConsultaBaixaParcelas(int prCodEmp, int prChave, int prOrdemPar) {
  // Loads the installment's settlements of all types, discounts and fines included, in the order
  // of their numbers. For the amount paid use GetTotalPagoParcela, which counts type 1 alone.
  CommandText("        SELECT * FROM " + GetTabelas().Pagamento + " WHERE BDCODEMP = " + std::to_string(prCodEmp) +
              " AND BDCHAVE    = " + std::to_string(prChave) + " AND BDORDEMPAR = " + std::to_string(prOrdemPar) +
              " ORDER BY BDCODPGTOPAR ");
}

// Only type 1, the ordinary payment, counts as paid. A payment of 80.00 and a discount of 20.00,
// which is type 2, give 80.00.
std::string TMovParPgtoMGR::GetSqlTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar) {
  return "select sum(bdVALORPGTOPAR) from  " + GetTabelas().Pagamento + " where bdCodEmp = " +
         std::to_string(prCodEmp) + " and bdchave = " + std::to_string(prChave) +
         " and bdOrdemPar = " + std::to_string(prOrdemPar) + " and bdcodtipobaixa = 1";
}

Currency TMovParPgtoMGR::GetTotalPagoParcela(int prCodEmp, int prChave, int prOrdemPar) {
  // SUM over no rows is null in SQL, so an installment without payments arrives here as null and
  // is returned as zero.
  Variant w = Conexao().ValorSQL(GetSqlTotalPagoParcela(prCodEmp, prChave, prOrdemPar));
  return w.IsNull() ? Currency() : Currency::Parse(w.AsString());
}

// Company and extra condition are both optional. Company 5 with "bdchave = 7" gives "where
// bdcodemp = 5 and bdchave = 7", and with neither the whole table is read. prWhere is joined
// without parentheses, so a condition containing OR must bring its own.
std::string TMovParPgtoMGR::GetSqlProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere) {
  std::string wCond;
  if (!prCodEmp.IsNull()) wCond = "bdcodemp = " + std::to_string(prCodEmp.AsInteger());
  if (!prWhere.Vazio()) wCond += (wCond.empty() ? " " : " and ") + prWhere.Texto() + " ";
  return "select bdcodemp, bdchave, bdordempar, bdcodpgtopar, bddatapgtopar from " + GetTabelas().Pagamento + " " +
         (wCond.empty() ? std::string() : "where " + wCond + " ") + "order by bdcodemp, bdchave, bdordempar ";
}

void TMovParPgtoMGR::SetDAOProvPgtoExistentes(const Variant& prCodEmp, const TTextoSQL& prWhere) {
  // The previous result is released before the new query, so if the creation below fails no
  // settlements of another selection remain.
  FDAOProvPgtoExistentes.reset();
  // This also changes the manager's own context: later account and withholding lookups use the
  // company given here, or the row's company when it is null.
  FCODEMP_MGR = prCodEmp;
  const std::string wTabela = GetTabelas().Pagamento;
  FDAOProvPgtoExistentes.reset(TDAOFactory::CriaDAO<TMovParPgtoMGR>(nullptr, "dmYKEmpresaConsulta", "tb" + wTabela,
                                                                    wTabela, 0, tpTable, ""));
  // The connection must be in place before CommandText runs the query, so that it reads through
  // the same connection as this manager.
  FDAOProvPgtoExistentes->SetConexao(&Conexao());
  FDAOProvPgtoExistentes->CommandText(GetSqlProvPgtoExistentes(prCodEmp, prWhere));
}

// Gives prValor its share of the entry's PIS and COFINS, measured against the sum of its
// installments. With installments of 1000.00, PIS of 6.50 and a value of 250.00 the PIS share is
// 250 x 6.50 / 1000 = 1.625. The result is never null; both amounts keep their initial values when
// there is nothing to share.
std::unique_ptr<TPisCofinsLP> TMovParPgtoMGR::GetValorPisCofinsLp(int prCodEmp, int prChave, Currency prValor) {
  auto w = std::make_unique<TPisCofinsLP>();
  const TTabelasBaixa t = GetTabelas();
  const std::string wEmp = std::to_string(prCodEmp), wChave = std::to_string(prChave);
  Variant wTotalPar = Conexao().ValorSQL("select sum(BDVALORPAR) from " + t.Parcela + " where BDCODEMP = " + wEmp +
                                         " and BDCHAVE = " + wChave);
  const Currency wTotal = wTotalPar.IsNull() ? Currency() : Currency::Parse(wTotalPar.AsString());
  // wTotal is the divisor below, so zero must leave here.
  if (wTotal == Currency()) return w;  // no installments: nothing falls due
  // An empty items table marks other documents, whose taxes are stored on the entry itself and
  // under different column names, BDVLR_PIS instead of BDVLRPIS.
  const std::string wFonte =
      t.Itens.empty()
          ? "select sum(BDVLR_PIS), sum(BDVLR_COFINS) from OKA_EMP_TMOVDEMAISDOC_F100 where BDCODEMP = " + wEmp +
                " and BDCHAVE = " + wChave
          : "select sum(BDVLRPIS), sum(BDVLRCOFINS) from " + t.Itens + " where BDCODEMP = " + wEmp +
                " and BDCHAVE = " + wChave;
  auto wSomas = Conexao().ConsultaSQL(wFonte);
  if (wSomas.empty()) return w;
  auto wValor = [](const Variant& v) { return v.IsNull() ? Currency() : Currency::Parse(v.AsString()); };
  // (value / installments' total) x tax, at four places
  w->ValorPisLp = RoundCurrency((prValor * wValor(wSomas[0][0])) / wTotal, 4);
  w->ValorCofinsLp = RoundCurrency((prValor * wValor(wSomas[0][1])) / wTotal, 4);
  return w;
}

// A settlement of any type counts here, so an installment with just a discount has a settlement
// although GetTotalPagoParcela returns zero for it.
bool TMovParPgtoMGR::GetParcelaTemBaixa(int prCodEmp, int prChave, int prOrdemPar) {
  return !Conexao()
              .ConsultaSQL("SELECT BDCODPGTOPAR FROM " + GetTabelas().Pagamento + " WHERE BDCODEMP = " +
                           std::to_string(prCodEmp) + " AND BDCHAVE = " + std::to_string(prChave) +
                           " AND BDORDEMPAR = " + std::to_string(prOrdemPar))
              .empty();
}

// Refills the work table from the identifiers of the selected tree nodes. Of the eight fields, 0
// is the company, 1 the movement code, 4 the key, 5 the installment and 6 the entry type.
// "1.0.9.9.25.2.0.9" therefore inserts company 1, key 25, installment 2, entry type 0 and movement
// 0. Fields 2, 3 and 7 are not looked at.
void TMovParPgtoMGR::SetDadosTMP_TBAIXAPARC(const std::vector<std::string>& prListaNodos) {
  auto wInteiro = [](const std::string& prParte, int& prValor) { return TryStrToInt(Trim(prParte), prValor); };
  // The delete is part of the script even when the list is empty, so an empty selection clears the
  // rows of the previous one.
  std::vector<std::string> wScript{"delete from TMP_TBAIXAPARC;"};
  for (const std::string& wNodo : prListaNodos) {
    std::vector<std::string> wPartes{""};
    for (char c : wNodo) {
      if (c == '.')
        wPartes.emplace_back();
      else
        wPartes.back() += c;
    }
    // A node at another depth of the tree has a different number of fields and is passed over
    // without an error.
    if (wPartes.size() != 8) continue;  // exactly seven points
    int wEmp = 0, wTipoMov = 0, wChave = 0, wOrdem = 0, wTipoLan = 0;
    if (!wInteiro(wPartes[0], wEmp) || !wInteiro(wPartes[1], wTipoMov) || !wInteiro(wPartes[4], wChave) ||
        !wInteiro(wPartes[5], wOrdem) || !wInteiro(wPartes[6], wTipoLan))
      continue;  // an identifier that is not made of numbers is not one of ours
    std::string wInsert = "INSERT INTO TMP_TBAIXAPARC(BDCODEMP, BDCHAVE, BDORDEMPAR, BDTIPOLAN, BDTIPOMOV) VALUES(" +
                          std::to_string(wEmp) + ", " + std::to_string(wChave) + ", " + std::to_string(wOrdem) + ", " +
                          std::to_string(wTipoLan) + ", " + std::to_string(wTipoMov) + ") ";
    // Duplicates are found by comparing the finished statements. They are built from converted
    // numbers, so "01" and "1" count as the same company and an installment listed twice enters
    // once.
    if (std::find(wScript.begin(), wScript.end(), wInsert) == wScript.end()) wScript.push_back(wInsert);
  }
  wScript.push_back("COMMIT WORK;");
  std::string wErro = Executa_Script(wScript);
  // A script error comes back as text and not as an exception. It is raised here so that the
  // caller does not go on with a work table that was not filled.
  if (!wErro.empty()) throw Exception(wErro);
}

// ---- generating a settlement directly ----------------------------------------------------------

void TMovParPgtoMGR::GerarPagamentoParcela(int prCODEMP, int prCHAVE, int prORDEMPAR, double prVALORPGTOPAR,
                                           TDateTime prDATAPAGTOPAR, Currency prRetPIS, Currency prRetCOFINS,
                                           Currency prRetCSLL, Currency prRetIRRF, Currency prRetISSQN,
                                           Currency prRetINSS, Currency prRetFUNRURAL, Currency prVALORPAR,
                                           int prCodPlanoOnline, int prChaveConfOnline, int prCodTipoBaixa,
                                           int prCodNat, int prCodAtvm, int /*prTipoLan*/) {
  // An ordinary run starts from an empty dataset: the rows held are dropped, nothing stored is
  // deleted.
  if (!FIsImportacaoServMun) EmptyDataSetDao();
  // Written as a negation so that a value that is not a number is turned away too. The ordinary
  // run has been emptied by now, which is how the callers learn from IsEmpty that nothing was
  // generated.
  if (!(prVALORPGTOPAR > 0)) return;
  const Currency wPago(prVALORPGTOPAR);
  // Full payment is decided on amounts rounded to two places. The withholdings are then taken over
  // as they are, without a division that could move a cent.
  const bool wInteira = RoundCurrency(prVALORPAR, 2) == RoundCurrency(wPago, 2);
  // The installment value is the divisor of the shares. A value such as 0.004 rounds to zero and
  // is refused here, before a row is appended.
  if (!wInteira && RoundCurrency(prVALORPAR, 2).IsZero())
    throw Exception("Parcela sem valor: o pagamento da parcela " + std::to_string(prORDEMPAR) + " do lançamento " +
                    std::to_string(prCHAVE) + " não pode ser proporcionalizado e não foi gerado.");
  // The withholding of the amount paid: value x paid / installment value, at two places.
  auto wProporcional = [&](Currency prValor) {
    // An installment of 1000.00 with 65.00 withheld and 400.00 paid gives 65 x 400 / 1000 = 26.00.
    // On full payment the 65.00 is kept.
    return wInteira ? RoundCurrency(prValor, 2) : RoundCurrency((prValor * wPago) / prVALORPAR, 2);
  };
  Append();
  // From here on a row is open for insertion. A failure in any assignment or in Post must cancel
  // it, or the half-filled row would remain in the dataset for the next call.
  try {
    FieldByName("bdCODEMP").SetAsInteger(prCODEMP);
    FieldByName("bdCHAVE").SetAsInteger(prCHAVE);
    FieldByName("bdORDEMPAR").SetAsInteger(prORDEMPAR);
    // Rows written straight to the table take their number from the server; the memory binding
    // numbers its own.
    FieldByName("bdCODPGTOPAR").SetAsInteger(
        GetTypePost() == tpTable && FTipoServidorBaixa >= 0
            ? GetNovoCodigoPagamento(FTipoServidorBaixa, prCODEMP, prCHAVE, prORDEMPAR)
            : 0);
    FieldByName("bdVALORPGTOPAR").SetAsCurrency(wPago);
    FieldByName("bdDATAPGTOPAR").SetAsDateTime(prDATAPAGTOPAR);
    // The municipal import replaces the number set above with 1. It also writes the settlement
    // type here, because the block below writes it only when a plan and a configuration are given.
    if (FIsImportacaoServMun) {
      FieldByName("bdCODPGTOPAR").SetAsInteger(1);
      const std::string wNat = std::to_string(prCodNat);
      // The first digit of the nature gives the entry type: 1933 starts with 1 and gives 1, while
      // 5933 gives 0. A nature of 0 gives 0 as well.
      if (TField* f = FindField("BDTIPLAN"))
        f->SetAsInteger(!wNat.empty() && (wNat[0] == '1' || wNat[0] == '2' || wNat[0] == '3') ? 1 : 0);
      FieldByName("BDCODTIPOBAIXA").SetAsInteger(prCodTipoBaixa);
    }
    // The plan, its configuration and the type are stored together or not at all. A row left
    // without a plan is saved but not posted, because OnLine stops at a null or zero
    // BDCODPLANOONLINE.
    if (prCodPlanoOnline > 0 && prChaveConfOnline > 0 && prCodTipoBaixa > 0) {
      FieldByName("bdCODPLANOONLINE").SetAsInteger(prCodPlanoOnline);
      FieldByName("bdCHAVECONFONLINE").SetAsInteger(prChaveConfOnline);
      FieldByName("bdCODTIPOBAIXA").SetAsInteger(prCodTipoBaixa);
      FieldByName("BDCODNAT").SetAsInteger(prCodNat);
      if (prCodAtvm > 0)
        if (TField* f = FindField("BDCODATVM")) f->SetAsInteger(prCodAtvm);
    }
    const std::pair<const char*, Currency> wRetencoes[] = {
        {"bdVALORRETPIS", prRetPIS},   {"bdVALORRETCOFINS", prRetCOFINS}, {"bdVALORRETCSLL", prRetCSLL},
        {"bdVALORRETIRRF", prRetIRRF}, {"bdVALORRETISSQN", prRetISSQN},   {"bdVALORRETINSS", prRetINSS},
        {"bdVALORRETFUNRURAL", prRetFUNRURAL}};
    // Zero and negative withholdings are not written, so their columns keep what Append gave them.
    // A column that the bound table does not have is passed over, which lets one list serve the
    // different kinds.
    for (const auto& [wColuna, wValor] : wRetencoes)
      if (wValor > Currency())
        if (TField* f = FindField(wColuna)) f->SetAsCurrency(wProporcional(wValor));
    Post();
  } catch (...) {
    // The row is withdrawn before the exception goes on, so the caller finds no pending insertion.
    Cancel();
    throw;
  }
}

// ---- saving a settlement row with its postings ----------------------------------------------------

Currency TMovParPgtoMGR::GetPercentualRetencaoBaixa(Currency prValorNota, Currency prVlrContab,
                                                    bool prDemaisDocumentos) {
  const Currency wCem = Currency::Parse("100");
  // Other documents are not split into bases by nature, so their withholdings are taken whole.
  if (prDemaisDocumentos) return wCem;
  const Currency wNota = RoundCurrency(prValorNota, 2);
  // A base equal to the whole note needs no division, and a note without value would be a zero
  // divisor. In both cases the withholding is taken in full.
  if (wNota == RoundCurrency(prVlrContab, 2) || wNota.IsZero()) return wCem;
  // A base of 3000.00 in a note of 9000.00 gives 33.3333. The division uses the amounts as
  // received; the rounded ones serve the comparison above.
  return RoundCurrency((prVlrContab * wCem) / prValorNota, 4);
}

// Applies the percentage from GetPercentualRetencaoBaixa: 15.00 at 33.3333 is 4.999995 and is
// stored as 5.00. Zero and negative withholdings give zero.
Currency TMovParPgtoMGR::GetRetencaoBaixa(Currency prValor, Currency prPercentual) {
  if (!(prValor > Currency())) return Currency();
  return RoundCurrency((prValor * prPercentual) / Currency::Parse("100"), 2);
}

// Arrivals are kept in FParcelasImportadas and the sorted copy serves the lookups. The check
// covers the last arrival and what was in the copy at its latest rebuild, so a repetition in
// between can still enter the list; both readers below remove it.
void TMovParPgtoMGR::AddParcelaImportada(int prCODEMP, int prChave, int prOrdemPar) {
  const std::array<int, 3> w{prCODEMP, prChave, prOrdemPar};
  // A second review of the same rows remembers nothing new.
  if ((!FParcelasImportadas.empty() && FParcelasImportadas.back() == w) ||
      std::binary_search(FParcelasImportadasOrdenadas.begin(), FParcelasImportadasOrdenadas.end(), w))
    return;
  FParcelasImportadas.push_back(w);
}

bool TMovParPgtoMGR::ParcelaImportada(int prCODEMP, int prChave, int prOrdemPar) {
  // Entries are added at the end, so a changed count shows that the sorted copy is behind. It is
  // rebuilt at the first lookup after an addition, and a series of lookups without additions sorts
  // once.
  if (FParcelasOrdenadasAte != FParcelasImportadas.size()) {
    FParcelasImportadasOrdenadas = FParcelasImportadas;
    std::sort(FParcelasImportadasOrdenadas.begin(), FParcelasImportadasOrdenadas.end());
    FParcelasImportadasOrdenadas.erase(
        std::unique(FParcelasImportadasOrdenadas.begin(), FParcelasImportadasOrdenadas.end()),
        FParcelasImportadasOrdenadas.end());
    FParcelasOrdenadasAte = FParcelasImportadas.size();
  }
  return std::binary_search(FParcelasImportadasOrdenadas.begin(), FParcelasImportadasOrdenadas.end(),
                            std::array<int, 3>{prCODEMP, prChave, prOrdemPar});
}

std::vector<std::string> TMovParPgtoMGR::GetListaParcelasImportadas() const {
  std::vector<std::string> wLista;
  // The set decides what has been seen while the vector keeps the order of arrival, which
  // returning the sorted copy would lose. Company 1, key 25 and installment 2 become "1|25|2".
  std::set<std::array<int, 3>> wVistas;
  for (const auto& p : FParcelasImportadas)
    if (wVistas.insert(p).second)
      wLista.push_back(std::to_string(p[0]) + "|" + std::to_string(p[1]) + "|" + std::to_string(p[2]));
  return wLista;
}

TInconsistencias_KVT* TMovParPgtoMGR::GetInconsistencias() {
  // A list set from outside has precedence, so messages of several managers can gather in one
  // place. Otherwise one list is created on first use; it belongs to this manager, and the pointer
  // returned must not outlive it.
  if (FInconsistencias) return FInconsistencias;
  if (!FInconsistenciasProprias) FInconsistenciasProprias = std::make_unique<TInconsistencias_KVT>(nullptr);
  return FInconsistenciasProprias.get();
}

bool TMovParPgtoMGR::GravaBaixaAtual() {
  // The integration kind of settlements; the on-line step runs in the transaction of the save.
  Criar_Contabilizacao(100);
  // The list can already hold errors of earlier rows, so the result compares the count before and
  // after the save. With two errors before and two after the row succeeded; a third one makes it
  // false. An exception from the save is not caught here.
  const int wErros = GetInconsistencias()->CountErros();
  CommitRetanning();
  return GetInconsistencias()->CountErros() == wErros;
}

bool TMovParPgtoMGR::OnLine() {
  TField* wPlano = FindField("BDCODPLANOONLINE");
  // No plan means that the settlement was meant to be stored without postings, which counts as
  // success.
  if (!wPlano || wPlano->IsNull() || wPlano->AsInteger() <= 0) return true;  // a settlement not posted
  const int wEmpresa = FieldByName("BDCODEMP").AsInteger();
  const TDateTime wData = FieldByName("BDDATAPGTOPAR").AsDateTime();
  // A closed period does not stop the settlement: the row is kept, the postings are left out and
  // the user gets a notice naming the installment. Returning false or raising here would change
  // that rule.
  if (!Criar_Contabilizacao(100)->GetPodeContabilizarBaixaParcela(wEmpresa, wData, 100)) {
    GetInconsistencias()->Add_Atencao(
        "Período fechado para contabilização: a baixa " + FieldByName("BDCODPGTOPAR").AsString() + " da parcela " +
        FieldByName("BDORDEMPAR").AsString() + " do lançamento " + FieldByName("BDCHAVE").AsString() +
        " (empresa " + std::to_string(wEmpresa) + ", " + FormatDateTime("dd/mm/yyyy", wData) +
        ") foi gravada sem lançamentos contábeis.");
    return true;
  }
  ContabilizaBaixa();
  return true;
}

// ---- full withholding at settlement --------------------------------------------------------------

namespace movparpgto_retintegral {

// Sums and optional columns arrive as null when there is nothing to add; the calculations below
// treat that as zero.
Currency Valor(const Variant& prValor) { return prValor.IsNull() ? Currency() : Currency::Parse(prValor.AsString()); }
// prValor x prNumerador / prDenominador at two places (multiplied first, so that no share is cut
// to four places before it is applied).
Currency Proporcao(Currency prValor, Currency prNumerador, Currency prDenominador) {
  // 10000.00 x 1 / 3 gives 3333.33, where a share first cut to 0.3333 would give 3333.00. A zero
  // denominator gives zero instead of a failed division.
  if (prDenominador.IsZero()) return Currency();
  return RoundCurrency((prValor * prNumerador) / prDenominador, 2);
}
// The decimal point is fixed here because the text goes into an SQL statement, where a comma from
// regional settings would separate two values.
std::string Sql(Currency prValor) { return prValor.ToFixed(2, '.'); }

}  // namespace movparpgto_retintegral

// Takes the entry's open ISS and INSS entirely into this settlement and spreads the other four
// withholdings again. The settlement row gets ISS and INSS, then the installments without a
// settlement are rewritten, and last the row gets its share of PIS, COFINS, CSLL and IRRF from the
// rewritten installments. It updates stored installments, so the caller needs a transaction that
// also covers the settlement row, as LancaBaixaLinha has.
void TMovParPgtoMGR::SetBaixaRetIntegral(int prCodEmp, int prChave, int prOrdemPar, TDAOFactory* prParDao,
                                         Currency /*prValorPagamento*/) {
  using namespace movparpgto_retintegral;
  const TTabelasBaixa t = GetTabelas();
  const std::string wEmp = std::to_string(prCodEmp), wChave = std::to_string(prChave),
                    wOrdem = std::to_string(prOrdemPar), wCodPgto = std::to_string(GetCODPGTOPAR());
  // A row that is already being inserted or edited belongs to the caller, who posts it. Edit and
  // the Post at the end are done here only for a row that was merely being browsed.
  const bool wEditou = GetState() == sdBrowserDAO;
  if (wEditou) Edit();
  // Installments of the entry without a settlement other than the one being written.
  const std::string wAbertas = " FROM " + t.Parcela + " P WHERE P.BDCODEMP = " + wEmp + " AND P.BDCHAVE = " + wChave +
                               " AND NOT EXISTS (SELECT 1 FROM " + t.Pagamento +
                               " G WHERE G.BDCODEMP = P.BDCODEMP AND G.BDCHAVE = P.BDCHAVE AND G.BDORDEMPAR = "
                               "P.BDORDEMPAR AND NOT (G.BDORDEMPAR = " + wOrdem + " AND G.BDCODPGTOPAR = " + wCodPgto +
                               "))";
  // The amounts are read before any UPDATE below, since those change the very columns that are
  // summed. The installment being settled counts as open, because the row now being written is
  // left out of the search for settlements.
  auto wSomas = Conexao().ConsultaSQL(
      "SELECT SUM(COALESCE(P.BDVALORRETISSQN, 0)), SUM(COALESCE(P.BDVALORRETINSS, 0)), SUM(COALESCE(P.BDVALORPAR, 0)), "
      "SUM(COALESCE(P.BDVALORRETPIS, 0)), SUM(COALESCE(P.BDVALORRETCOFINS, 0)), SUM(COALESCE(P.BDVALORRETCSLL, 0)), "
      "SUM(COALESCE(P.BDVALORRETIRRF, 0)), COUNT(*)" + wAbertas);
  // An aggregate without GROUP BY returns a row even when nothing matches, so COUNT(*) and not the
  // presence of a row tells whether installments are open.
  const bool wTemAbertas = !wSomas.empty() && wSomas[0][7].AsInt64Def() > 0;
  const Currency wIss = wTemAbertas ? Valor(wSomas[0][0]) : Currency();
  const Currency wInss = wTemAbertas ? Valor(wSomas[0][1]) : Currency();
  // When an earlier settlement has taken the ISS and INSS, the installments still open carry zero.
  // The row is then set to zero, so the same tax is not withheld twice.
  if (!wTemAbertas || (wIss <= Currency() && wInss <= Currency())) {
    SetVALORRETISSQN(Currency());
    SetVALORRETINSS(Currency());
  } else {
    if (wIss > Currency()) SetVALORRETISSQN(RoundCurrency(wIss, 2));
    if (wInss > Currency()) SetVALORRETINSS(RoundCurrency(wInss, 2));
    const Currency wTotal = Valor(wSomas[0][2]);
    // Open sums of IRRF, CSLL, COFINS and PIS, in the order of the columns below.
    const Currency wImpostos[4] = {Valor(wSomas[0][6]), Valor(wSomas[0][5]), Valor(wSomas[0][4]), Valor(wSomas[0][3])};
    const char* const cColunas[4] = {"BDVALORRETIRRF", "BDVALORRETCSLL", "BDVALORRETCOFINS", "BDVALORRETPIS"};
    // S is read back from the row after rounding, so the shares rest on the amounts that will be
    // stored.
    const Currency S = GetVALORRETISSQN() + GetVALORRETINSS();
    const Currency V = Valor(Conexao().ValorSQL("SELECT BDVALORPAR FROM " + t.Parcela + " WHERE BDCODEMP = " + wEmp +
                                                " AND BDCHAVE = " + wChave + " AND BDORDEMPAR = " + wOrdem));
    // The settled installment: its share of the open PIS, COFINS, CSLL and IRRF, all ISS and INSS.
    std::string wSet;
    // Three open installments of 100.00 with ISS of 12.00 and PIS of 3.12 give S = 12 and a
    // divisor of 312. The settled one receives 3.12 x 112 / 312 = 1.12 and the two others 3.12 x
    // 100 / 312 = 1.00 each, which adds up to 3.12 again.
    for (int i = 0; i < 4; ++i)
      wSet += std::string(cColunas[i]) + " = " + Sql(Proporcao(wImpostos[i], S + V, S + wTotal)) + ", ";
    // The other installments without any settlement: only their own share, no ISS nor INSS.
    auto wOutras = Conexao().ConsultaSQL("SELECT P.BDORDEMPAR, COALESCE(P.BDVALORPAR, 0) FROM " + t.Parcela +
                                         " P WHERE P.BDCODEMP = " + wEmp + " AND P.BDCHAVE = " + wChave +
                                         " AND P.BDORDEMPAR <> " + wOrdem + " AND NOT EXISTS (SELECT 1 FROM " +
                                         t.Pagamento +
                                         " G WHERE G.BDCODEMP = P.BDCODEMP AND G.BDCHAVE = P.BDCHAVE AND "
                                         "G.BDORDEMPAR = P.BDORDEMPAR)");
    // The settled installment now carries the ISS and INSS of the open ones. The loop below sets
    // them to zero in the others, so the entry's total does not change.
    Conexao().ExecSQL("UPDATE " + t.Parcela + " SET " + wSet + "BDVALORRETISSQN = " + Sql(RoundCurrency(wIss, 2)) +
                      ", BDVALORRETINSS = " + Sql(RoundCurrency(wInss, 2)) + " WHERE BDCODEMP = " + wEmp +
                      " AND BDCHAVE = " + wChave + " AND BDORDEMPAR = " + wOrdem);
    // This list excludes the settled installment by its number, whether or not its settlement row
    // is stored already; its own UPDATE was done above.
    for (const auto& wLinha : wOutras) {
      const Currency wValorPar = Valor(wLinha[1]);
      std::string wSetOutra;
      for (int i = 0; i < 4; ++i)
        wSetOutra += std::string(cColunas[i]) + " = " + Sql(Proporcao(wImpostos[i], wValorPar, S + wTotal)) + ", ";
      Conexao().ExecSQL("UPDATE " + t.Parcela + " SET " + wSetOutra +
                        "BDVALORRETISSQN = 0, BDVALORRETINSS = 0 WHERE BDCODEMP = " + wEmp + " AND BDCHAVE = " +
                        wChave + " AND BDORDEMPAR = " + std::to_string(wLinha[0].AsInteger()));
    }
    // A caller that holds the installment in a dataset still has the amounts from before the
    // UPDATE, and posting them later would undo it. The stored values are read again and put into
    // that dataset.
    if (prParDao) {
      auto wNovos = Conexao().ConsultaSQL(
          "SELECT BDVALORRETPIS, BDVALORRETCOFINS, BDVALORRETCSLL, BDVALORRETIRRF, BDVALORRETISSQN, BDVALORRETINSS "
          "FROM " + t.Parcela + " WHERE BDCODEMP = " + wEmp + " AND BDCHAVE = " + wChave + " AND BDORDEMPAR = " +
          wOrdem);
      if (!wNovos.empty() && !prParDao->IsEmpty()) {
        const char* const cPar[6] = {"BDVALORRETPIS", "BDVALORRETCOFINS", "BDVALORRETCSLL",
                                     "BDVALORRETIRRF", "BDVALORRETISSQN", "BDVALORRETINSS"};
        // Edit is called only from browsing, since the dataset may already be open for changes; it
        // is posted in either case. An empty dataset was excluded above, as it has no row to edit.
        if (prParDao->GetState() == sdBrowserDAO) prParDao->Edit();
        for (int i = 0; i < 6; ++i)
          if (TField* f = prParDao->FindField(cPar[i])) f->SetAsCurrency(Valor(wNovos[0][i]));
        prParDao->Post();
      }
    }
  }
  // The settlement's own share of the entry's withholdings.
  auto wEntrada = Conexao().ConsultaSQL(
      "SELECT SUM(BDVALORRETPIS), SUM(BDVALORRETCOFINS), SUM(BDVALORRETCSLL), SUM(BDVALORRETIRRF), "
      "SUM(COALESCE(BDVALORRETISSQN, 0)), SUM(COALESCE(BDVALORRETINSS, 0)), SUM(COALESCE(BDVALORPAR, 0)), COUNT(*) "
      "FROM " + t.Parcela + " WHERE BDCODEMP = " + wEmp + " AND BDCHAVE = " + wChave);
  // The sums cover the entire entry, settled installments included, and are read after the updates
  // above.
  if (!wEntrada.empty() && wEntrada[0][7].AsInt64Def() > 0) {
    // Continuing the example, 100.00 paid with ISS of 12.00 gives 112, and the entry gives 300 +
    // 12 = 312. PIS of 3.12 yields 1.12, the same amount that the installment received.
    const Currency wNum = GetVALORRETISSQN() + GetVALORPGTOPAR() + GetVALORRETINSS();
    const Currency wDen = Valor(wEntrada[0][6]) + Valor(wEntrada[0][4]) + Valor(wEntrada[0][5]);
    const Currency wPis = Valor(wEntrada[0][0]), wCofins = Valor(wEntrada[0][1]), wCsll = Valor(wEntrada[0][2]),
                   wIrrf = Valor(wEntrada[0][3]);
    if (!wDen.IsZero()) {  // an entry without value has no share to give
      // A withholding that the entry does not have is not written, so the row keeps what it held
      // in that column.
      if (wPis > Currency()) SetVALORRETPIS(Proporcao(wPis, wNum, wDen));
      if (wCofins > Currency()) SetVALORRETCOFINS(Proporcao(wCofins, wNum, wDen));
      if (wCsll > Currency()) SetVALORRETCSLL(Proporcao(wCsll, wNum, wDen));
      if (wIrrf > Currency()) SetVALORRETIRRF(Proporcao(wIrrf, wNum, wDen));
    }
  }
  if (wEditou) Post();
}

// ---- account lookups of settlements --------------------------------------------------------------

namespace movparpgto_contas {

// Year and month as one number that sorts by time: the third month of 2020 gives 202003. A zero
// date gives 0 instead of the year and month of the calendar's starting day.
int Referencia(TDateTime prData) { return prData.Value == 0 ? 0 : YearOf(prData) * 100 + MonthOf(prData); }

}  // namespace movparpgto_contas

int TMovParPgtoMGR::getCodigoPlanoOnlinePelaDataPgto(int prCodEmp, TDateTime prData) {
  const int wRef = movparpgto_contas::Referencia(prData);
  // The same reference fills both arguments of the procedure, and the first plan listed is taken.
  // Zero tells the account lookups that no plan was found.
  TTextoSQL w("select first 1 BDCODPLANOONLINE from SP_LISTAR_PLANOS_POR_REF(");
  w << prCodEmp << ", " << wRef << ", " << wRef << ")";
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

// The prefix belongs to the movement kind, and the ".%" appended at the end makes it a LIKE
// pattern for what lies below that level. A kind without a case here returns ".%" alone.
std::string TMovParPgtoMGR::GetNivelRetencoes() {
  std::string w;
  switch (FTIPOMOVIMENTO_MGR) {
    case tmEntradas: w = "03.001.000000001.000000001.T00000001"; break;
    case tmSaidas: w = "03.001.000000001.000000002.T00000001"; break;
    case tmServicoEmitidos: w = "03.001.000000001.000000003.000000001.T00000001"; break;
    case tmServicoRecebidos: w = "03.001.000000001.000000003.000000002.T00000001"; break;
    case tmDemDocOpAqui: w = "03.001.000000001.000000004.000000001.T00000001"; break;
    case tmDemDocOpRec: w = "03.001.000000001.000000004.000000002.T00000001"; break;
    default: break;
  }
  return w + ".%";
}

void TMovParPgtoMGR::SetDAORetencoesBaixa(const std::string& prTabela) {
  // Cleared before the checks, so that a call without company, key or table does not leave the
  // codes of the previous entry in use.
  FRetencoesBaixa.clear();
  FRetencoesCarregadas = false;
  if (FCODEMP_MGR.IsNull() || FCHAVE_MGR.IsNull() || prTabela.empty()) return;
  TTextoSQL w(" SELECT R.* FROM ");
  w.Identificador(prTabela) << " R WHERE R.BDCODEMP = " << FCODEMP_MGR.AsInteger() << " AND R.BDCHAVE = " << FCHAVE_MGR.AsInteger();
  auto* wDao = TDAOFactory::Create(nullptr, "dmYKEmpresaConsulta", "tbRetencoesBaixa", prTabela, 0, tpTable, "");
  // Ownership is taken at once, so the dataset is released on the early return and when the query
  // raises an exception.
  std::unique_ptr<TDAOFactory> wDono(wDao);
  wDao->SetConexao(&Conexao());
  wDao->CommandText(w.Texto());
  // Set before the empty check: it records that the search was made, also when the entry has no
  // withholding row.
  FRetencoesCarregadas = true;
  if (wDao->IsEmpty()) return;
  wDao->First();
  // The first row alone is read. A column that exists but is null is kept in the list, because
  // GetContasRetencao treats a null code differently from an absent column.
  for (const char* c : {"BDCODRECPIS", "BDCODRECCOFINS", "BDCODRECCSOCIAL", "BDCODRECIR", "BDCODREC"})
    if (TField* f = wDao->FindField(c)) FRetencoesBaixa.emplace_back(c, f->AsVariant());
}

// Types without a column of their own return an empty name, and GetContasRetencao then searches by
// the plain formula.
std::string TMovParPgtoMGR::GetCampoRetencao(TTipoOnlineNat prTipo) {
  switch (prTipo) {
    case ttoRETPIS: return "BDCODRECPIS";
    case ttoRETCOF: return "BDCODRECCOFINS";
    case ttoRETCS: return "BDCODRECCSOCIAL";
    case ttoRETIR: return "BDCODRECIR";
    default: return std::string();
  }
}

TConf_Online_Lista TMovParPgtoMGR::GetContasRetencao(TTipoOnlineNat prTipo, const std::string& prFormula,
                                                     TDateTime prData) {
  // prTem tells an absent column from one without a value; in both cases the code returned is 0.
  auto wCodigo = [&](const std::string& prColuna, bool& prTem) {
    for (const auto& [c, v] : FRetencoesBaixa)
      if (c == prColuna) {
        prTem = true;
        return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
      }
    prTem = false;
    return 0;
  };
  bool wTem = false;
  int wCod = 0;
  // For IRRF the general column BDCODREC is tried first, and BDCODRECIR is used only when the
  // first is absent. A BDCODREC that is present but null gives code 0 and ends the search for a
  // code.
  if (prTipo == ttoRETIR) wCod = wCodigo("BDCODREC", wTem);
  if (!wTem && !GetCampoRetencao(prTipo).empty()) wCod = wCodigo(GetCampoRetencao(prTipo), wTem);
  const int wEmpresa = FCODEMP_MGR.IsNull() ? GetCODEMP() : FCODEMP_MGR.AsInteger();
  const int wPlano = getCodigoPlanoOnlinePelaDataPgto(wEmpresa, prData);
  const int wRef = movparpgto_contas::Referencia(prData);
  TConf_Online_Lista w;
  // The formula with the revenue code only when the plan configures it.
  if (wCod > 0 && ProcuraContaOnline(Conexao(), wPlano, prFormula + "(" + std::to_string(wCod) + ")", wRef, w))
    return w;
  // With formula F and code 25, "F(25)" was tried above and "F" is the fallback. The fallback also
  // serves entries without a code.
  ProcuraContaOnline(Conexao(), wPlano, prFormula, wRef, w);
  return w;
}

TConf_Online_Lista TMovParPgtoMGR::GetContasPisCofLP(TTipoOnlineNat prTipo, TDateTime prData) {
  TConf_Online_Lista w;
  // Other types return an empty account list, which the caller must be ready to receive.
  if (prTipo != ttoPISLP && prTipo != ttoCOFINSLP) return w;
  const bool wPis = prTipo == ttoPISLP;
  const bool wEntrada = FTIPOMOVIMENTO_MGR == tmEntradas;
  const std::string wFormula = wEntrada ? (wPis ? "ENTRADAPISLP" : "ENTRADACOFINSLP") : (wPis ? "SAIPISLP" : "SAICOFINSLP");
  const int wEmpresa = FCODEMP_MGR.IsNull() ? GetCODEMP() : FCODEMP_MGR.AsInteger();
  const int wPlano = getCodigoPlanoOnlinePelaDataPgto(wEmpresa, prData);
  const int wRef = movparpgto_contas::Referencia(prData);
  ProcuraContaOnline(Conexao(), wPlano, wFormula, wRef, w);
  std::string wContra;
  // Documents received have no nature, so the counterpart formula takes the document type, with 0
  // when it is missing. The remaining kinds use the nature.
  if (ClassName() == "TMovParPgtoDemDocMGR" && FTIPOMOVIMENTO_MGR == tmDemDocOpRec) {
    const Variant v = FindField("BDCODTIPODOC") ? FieldByName("BDCODTIPODOC").AsVariant() : Variant();
    wContra = std::string(wPis ? "DEMDOCPOPRECPIS" : "DEMDOCPOPRECCOF") + "(" +
              std::to_string(v.IsNull() ? 0 : v.AsInteger()) + ")";
  } else {
    std::string wNat;
    // Only the digits go into the formula, so a nature formatted as "1.102" is searched as 1102.
    for (char c : FieldByName("BDCODNAT").AsString())
      if (c >= '0' && c <= '9') wNat += c;
    wContra = std::string(wPis ? "NATPPIS" : "NATPCOFINS") + "(" + wNat + ")";
  }
  TConf_Online_Lista wContraLista;
  ProcuraContaOnline(Conexao(), wPlano, wContra, wRef, wContraLista);
  // The settlement takes the provision's account on the opposite side: what the provision debited
  // on an incoming entry is credited now, and what it credited in the other kinds is debited.
  if (wEntrada)
    w.wCreditoPgto = wContraLista.wDebitoProv;
  else
    w.wDebitoPgto = wContraLista.wCreditoProv;
  return w;
}

std::string TMovParPgtoMGR::GetFieldTipoApuracaoIR() { return "BDTIPOAPURACAORETIR"; }

bool TMovParPgtoMGR::isContabilizarRetencao(const std::string& prMovimento, const std::string& prCampo,
                                            TDateTime prData) {
  // Fixed names only: the movement and the column never come from outside text.
  static const char* const cMovimentos[] = {"ENT", "SAI", "SER", "DEM"};
  // Compared in upper case, so "ent" is accepted as "ENT".
  std::string wMov = UpperCase(prMovimento);
  bool wMovValido = false;
  for (const char* m : cMovimentos) wMovValido = wMovValido || wMov == m;
  const std::string wCampo = UpperCase(prCampo);
  if (!wMovValido || (wCampo != "BDTIPOAPURACAORETIR" && wCampo != "BDTIPOAPURACAORETIRTOM"))
    throw Exception("Movimento ou coluna de apuração do IRRF inválidos: " + prMovimento + ", " + prCampo + ".");
  // The checked code completes the table name: "SER" gives OKA_EMP_TMOVSER. Other documents have
  // an entry table that does not follow the pattern.
  const std::string wTabela = wMov == "DEM" ? "OKA_EMP_TMOVDEMAISDOC_F100" : "OKA_EMP_TMOV" + wMov;
  const int wEmp = FCODEMP_MGR.IsNull() ? 0 : FCODEMP_MGR.AsInteger();
  const int wChave = FCHAVE_MGR.IsNull() ? 0 : FCHAVE_MGR.AsInteger();
  std::unique_ptr<TTPARGERMGR> wParGer(TTPARGERMGR::CreateMgr(nullptr));
  // The rule for public bodies applies when the company parameter is on and the entry is of a
  // receiving kind. The participant's table is joined only then, so the condition on T below must
  // stay under the same flag.
  const bool wOrgao = wParGer->GetIRRFOrgaoPublico() &&
                      (FTIPOMOVIMENTO_MGR == tmDemDocOpRec || FTIPOMOVIMENTO_MGR == tmServicoEmitidos ||
                       FTIPOMOVIMENTO_MGR == tmSaidas);
  TTextoSQL w("SELECT FIRST 1 E.BDCODEMP FROM ");
  w.Identificador(wTabela) << " MOV LEFT OUTER JOIN OKA_BASE_TEMPPARGER E ON (E.BDCODEMP = MOV.BDCODEMP AND "
                              "E.BDREFEMP <= MOV.BDREFLAN) ";
  if (wOrgao) {
    const int wRef = movparpgto_contas::Referencia(prData);
    // The participant's reference row of the payment month, else its earliest one.
    w << " LEFT OUTER JOIN TTERCEIRO_REF T ON (T.BDCODTER = MOV.BDCODTER AND T.BDREFEMP = COALESCE("
         "(SELECT MAX(R.BDREFEMP) FROM TTERCEIRO_REF R WHERE R.BDCODTER = MOV.BDCODTER AND R.BDREFEMP <= "
      << wRef << "), (SELECT MIN(R.BDREFEMP) FROM TTERCEIRO_REF R WHERE R.BDCODTER = MOV.BDCODTER))) ";
  }
  w << " WHERE MOV.BDCODEMP = " << wEmp << " AND MOV.BDCHAVE = " << wChave;
  // A participant marked as a public body counts as 1 whatever the company's setting says. A
  // missing mark or a missing reference row is read as FALSE, and the company's setting then
  // decides.
  if (wOrgao)
    w << " AND IIF(UPPER(COALESCE(T.BDORGAOPUBLICO, 'FALSE')) = 'TRUE', 1, E.BDTIPOAPURACAORETIR) = 1";
  else {
    w << " AND E.";
    w.Identificador(wCampo) << " = 1";
  }
  w << " ORDER BY E.BDCODEMP, E.BDREFEMP DESC";
  // The answer is whether a row satisfies the conditions; the column selected is not used.
  return !Conexao().ConsultaSQL(w.Texto()).empty();
}

// The incoming side reads the BDTIPOAPURACAORETIRTOM setting. The two overrides below give it to
// services received and to tmDemDocOpAqui, so it goes with the kinds that TipoMovEhPagamento calls
// payments.
std::string TMovParPgtoEntMGR::GetFieldTipoApuracaoIR() { return "BDTIPOAPURACAORETIRTOM"; }
// One class serves both directions of services, so the column depends on the kind set at the time
// of the call. A kind other than tmServicoEmitidos is treated as received.
std::string TMovParPgtoSerMGR::GetFieldTipoApuracaoIR() {
  return FTIPOMOVIMENTO_MGR == tmServicoEmitidos ? "BDTIPOAPURACAORETIR" : "BDTIPOAPURACAORETIRTOM";
}
std::string TMovParPgtoDemDocMGR::GetFieldTipoApuracaoIR() {
  return FTIPOMOVIMENTO_MGR == tmDemDocOpAqui ? "BDTIPOAPURACAORETIRTOM" : "BDTIPOAPURACAORETIR";
}

// ---- work tables of a settlement run ---------------------------------------------------------------

bool LeIdentificadorBaixa(const std::string& prTexto, bool prImportacaoContabil, TIdentificadorBaixa& prId) {
  // Splitting keeps empty fields, so two dots in a row still count as a position. An empty field
  // fails later only if it is one of those read as a number.
  std::vector<std::string> wCampos{""};
  for (char c : prTexto) {
    if (c == '.')
      wCampos.emplace_back();
    else
      wCampos.back() += c;
  }
  const int n = static_cast<int>(wCampos.size());
  if (n < 6 || n > 9) return false;  // five to eight dots
  // The fields are addressed from the end because the number of levels in the middle varies. In
  // "1.0.9.9.25.2.0.7" the last index is 7: grouping 7, entry type 0, installment 2 and key 25,
  // with the movement code at index 1.
  auto wInteiro = [&](int prIndice, int& prValor) { return TryStrToInt(Trim(wCampos[prIndice]), prValor); };
  TIdentificadorBaixa w;
  const int wUltimo = n - 1;
  bool wOk = wInteiro(0, w.CodEmp);
  if (prImportacaoContabil) {
    // The accounting import has no grouping number at the end, so each position moves one field to
    // the right and TemOrdemAgrup keeps its initial value.
    wOk = wOk && wInteiro(wUltimo, w.TipoLan) && wInteiro(wUltimo - 1, w.OrdemPar) && wInteiro(wUltimo - 2, w.Chave);
  } else {
    wOk = wOk && wInteiro(wUltimo, w.OrdemAgrup) && wInteiro(wUltimo - 1, w.TipoLan) &&
          wInteiro(wUltimo - 2, w.OrdemPar) && wInteiro(wUltimo - 3, w.Chave);
    w.TemOrdemAgrup = true;
  }
  // The movement code: the field with six (accounting import: five) fields after it, not the first.
  const int wPosMov = wUltimo - (prImportacaoContabil ? 5 : 6);
  // At position 0 stands the company, so a shorter identifier has no movement code and TipoMov
  // keeps its initial value. With seven fields in an ordinary run, 6 - 6 = 0 and nothing is read.
  if (wOk && wPosMov > 0) {
    wOk = wInteiro(wPosMov, w.TipoMov);
    if (wOk && (w.TipoMov < 0 || w.TipoMov > 5)) wOk = false;
  }
  if (!wOk) return false;
  // prId is written only after the checks have passed; on false the caller's value is unchanged.
  prId = w;
  return true;
}

// Fills both work tables in one script and returns the movement codes found, each once and in
// ascending order, so the caller knows which kinds to read. Texts that LeIdentificadorBaixa
// rejects are left out without an error.
std::vector<int> TMovParPgtoMGR::SetDadosTabelasBaixa(const std::vector<std::string>& prListaQuias,
                                                      const std::vector<TTiposBaixas>* prListaTiposBaixas,
                                                      bool& prFlagDeixaMaisRapido) {
  // Both tables are cleared even if the lists are empty, so additional values of an earlier run
  // cannot join this one.
  std::vector<std::string> wScript{"DELETE FROM TMP_TBAIXAPARC", "DELETE FROM TMP_TBAIXAPARC_VALORESADD"};
  std::vector<int> wTipos;
  auto wAdiciona = [&](const std::string& prInsert) {
    if (std::find(wScript.begin(), wScript.end(), prInsert) == wScript.end()) wScript.push_back(prInsert);
  };
  for (const std::string& wTexto : prListaQuias) {
    TIdentificadorBaixa wId;
    if (!LeIdentificadorBaixa(wTexto, FImportacaoContabil, wId)) continue;  // not an installment of ours
    const std::string wChave = std::to_string(wId.CodEmp) + ", " + std::to_string(wId.Chave) + ", " +
                               std::to_string(wId.OrdemPar) + ", " + std::to_string(wId.TipoLan);
    // A negative code means that the identifier carried none. The installment is still inserted,
    // with movement -1, but adds nothing to the list of kinds returned.
    if (wId.TipoMov >= 0) {
      wAdiciona("INSERT INTO TMP_TBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMPAR, BDTIPOLAN, BDTIPOMOV, BDORDEMAGRUP) "
                "VALUES (" + wChave + ", " + std::to_string(wId.TipoMov) + ", " +
                (wId.TemOrdemAgrup ? std::to_string(wId.OrdemAgrup) : std::string("NULL")) + ")");
      if (std::find(wTipos.begin(), wTipos.end(), wId.TipoMov) == wTipos.end()) wTipos.push_back(wId.TipoMov);
    } else {
      wAdiciona("INSERT INTO TMP_TBAIXAPARC (BDCODEMP, BDCHAVE, BDORDEMPAR, BDTIPOLAN, BDTIPOMOV) VALUES (" + wChave +
                ", -1)");
    }
  }
  if (prListaTiposBaixas && !prListaTiposBaixas->empty()) {
    // More than one additional value turns the faster mode off, and the caller sees it through the
    // reference. With a single value the flag keeps what the caller chose.
    if (prFlagDeixaMaisRapido && prListaTiposBaixas->size() > 1) prFlagDeixaMaisRapido = false;
    // These lines go in without the duplicate check used for installments, so two additional
    // values with the same type, account and amount are both stored.
    for (const TTiposBaixas& t : *prListaTiposBaixas)
      wScript.push_back("INSERT INTO TMP_TBAIXAPARC_VALORESADD (BDCODTIPOBAIXA, BDCONTA, BDVALOR) VALUES (" +
                        std::to_string(t.FTIPOBAIXA) + ", " + std::to_string(t.FCONTA) + ", " +
                        t.FVALOR.ToString('.') + ")");
  }
  wScript.push_back("COMMIT WORK;");
  const std::string wErro = Executa_Script(wScript);
  // The kinds are returned only after the script has succeeded, so a returned list stands for a
  // work table that was filled.
  if (!wErro.empty())
    throw Exception("Parcelas da baixa não preparadas: falha ao gravar as tabelas de trabalho (" + wErro + ").");
  std::sort(wTipos.begin(), wTipos.end());
  return wTipos;
}

// ---- exchange variation ----------------------------------------------------------------------------

std::string TMovParPgtoMGR::GetTabelaVarCambial() {
  // For incoming entries this gives TVARCAM_OKA_EMP_TMOVENT. The F100 table is used when the kind
  // has no entry table, as with tmDemDoc.
  const std::string wLan = GetTabelas().Lancamento;
  return "TVARCAM_" + (wLan.empty() ? std::string("OKA_EMP_TMOVDEMAISDOC_F100") : wLan);
}

void TMovParPgtoMGR::AtualizaTabelaVarCambial(TDateTime prDataProvisao) {
  using movparpgto_retintegral::Valor;
  const TTabelasBaixa t = GetTabelas();
  const std::string wLan = t.Lancamento.empty() ? std::string("OKA_EMP_TMOVDEMAISDOC_F100") : t.Lancamento;
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  TTextoSQL wSel("SELECT BDVLRMOEDA, BDCODMOEDAS FROM ");
  wSel.Identificador(wLan) << " WHERE BDCODEMP = " << wEmp << " AND BDCHAVE = " << wChave;
  const auto wCab = Conexao().ConsultaSQL(wSel.Texto());
  // A missing entry or an empty currency gives code 0 for the quotation lookups.
  const int wMoeda = wCab.empty() || wCab[0][1].IsNull() ? 0 : wCab[0][1].AsInteger();
  Currency wOrig = wCab.empty() ? Currency() : Valor(wCab[0][0]);
  // The rate stored on the entry has precedence, and the quotation of the provision date is sought
  // only when that rate is missing or not positive.
  if (wOrig <= Currency()) wOrig = TMoedasMGR::getValorMoedaData(Conexao(), wMoeda, prDataProvisao);
  Currency wAtual;
  // The settlement rate follows the same order: the row's own rate, if the dataset has the column,
  // and otherwise the quotation of the payment date.
  if (TField* f = FindField("BDVLRMOEDA")) wAtual = f->IsNull() ? Currency() : f->AsCurrency();
  if (wAtual <= Currency()) wAtual = TMoedasMGR::getValorMoedaData(Conexao(), wMoeda, GetDATAPGTOPAR());
  // Both rates must be positive, because the first divides below and a missing second one would
  // record the whole payment as a loss.
  if (wOrig <= Currency() || wAtual <= Currency())
    throw Exception("Cotação da moeda não encontrada: a variação cambial da parcela " + std::to_string(GetORDEMPAR()) +
                    " do lançamento " + std::to_string(wChave) + " não foi registrada.");
  // A payment of 1000.00 provisioned at 5.00 and settled at 5.50 gives 1000 x 5.50 / 5.00 - 1000 =
  // 100.00. Settled at 4.50 it gives -100.00, so the sign shows the direction of the change.
  const Currency wPago = GetVALORPGTOPAR();
  // paid / provision rate x settlement rate - paid: multiplied first, so that no rate is cut.
  const Currency wVariacao = RoundCurrency((wPago * wAtual) / wOrig - wPago, 4);
  // Matching on company and key keeps one row for the entry. Running this again replaces the row
  // with the latest rates, amount and date and does not add to it.
  TTextoSQL w("UPDATE OR INSERT INTO ");
  w.Identificador(GetTabelaVarCambial())
      << " (BDCODEMP, BDCHAVE, BDVLRMOEDAORIG, BDVLRMOEDAOATU, BDVLRESTORNO, BDVLRORIGNF, BDDATAULTVARCAMB) VALUES ("
      << wEmp << ", " << wChave << ", " << wOrig << ", " << wAtual << ", " << wVariacao << ", " << wPago << ", ";
  w.Data(GetDATAPGTOPAR()) << ") MATCHING (BDCODEMP, BDCHAVE)";
  Conexao().ExecSQL(w.Texto());
}

// ---- installment bases of a settlement run ------------------------------------------------------

namespace movparpgto_bases {

// These columns are read from the Simples Nacional row and passed on by the outer query, and they
// are replaced by nulls for other documents. One list keeps the three places in the same order.
const char* const cCodigosTipoImp[] = {"BDCODTIPOIMPPIS",   "BDCODTIPOIMPCOFINS",  "BDCODTIPOIMPCSLL",
                                       "BDCODTIPOIMPICMS",  "BDCODTIPOIMPINSSCPP", "BDCODTIPOIMPIRPJ",
                                       "BDCODTIPOIMPIPI",   "BDCODTIPOIMPISS"};

// Items of the kind per company, key, nature and Simples Nacional row (services also per municipal
// activity), valued by the SN bases, else the items' book value, else the notes' value.
std::string BaseItens(const std::string& prCapa, const std::string& prItens, const std::string& prSN, bool prServico) {
  const std::string wAtvm = prServico ? ", IT.BDCODATVM" : "";
  // The join to prSN is optional, so items without such a row are grouped by nature under a null
  // BDORDEM: two items of 60.00 and 40.00 of one nature become a single base of 100.00. The note's
  // value is used when the sum is not positive.
  return "SELECT IT.BDCODEMP, IT.BDCHAVE, IT.BDCODNAT, SN.BDORDEM, SN.BDCHAVESN" + wAtvm +
         ", IIF(SUM(COALESCE(SN.BDVLRBASE, IT.BDVLRCONTAB)) > 0, SUM(COALESCE(SN.BDVLRBASE, IT.BDVLRCONTAB)), "
         "SUM(CAPA.BDVALORNOTA)) AS BDVLRCONTAB FROM " +
         prItens + " IT INNER JOIN " + prCapa +
         " CAPA ON (CAPA.BDCODEMP = IT.BDCODEMP AND CAPA.BDCHAVE = IT.BDCHAVE) LEFT JOIN " + prSN +
         " SN ON (SN.BDCODEMP = IT.BDCODEMP AND SN.BDCHAVE = IT.BDCHAVE AND SN.BDORDEM = IT.BDORDEM) "
         "GROUP BY IT.BDCODEMP, IT.BDCHAVE, IT.BDCODNAT, SN.BDORDEM, SN.BDCHAVESN" + wAtvm;
}

// The settlement bases of the entries in the work table: one row per base, with their count.
std::string SelectItensSN(const std::string& prCapa, const std::string& prItens, const std::string& prSN,
                          bool prServico) {
  // The same text serves for the rows and for their count. LancaBaixaLinha finds the last base by
  // comparing its counter with BDNUMBASES, so a count over a different grouping would complete the
  // installment on the wrong base.
  const std::string wBase = BaseItens(prCapa, prItens, prSN, prServico);
  std::string s = "(SELECT MOV.BDCODEMP, MOV.BDCHAVE, MOV.BDVLRCONTAB, MOV.BDCODNAT, M.BDCODATIVSIMPNAC, "
                  "M.BDCODBASESN, M.BDCODPLANOCONFSN";
  for (const char* c : cCodigosTipoImp) s += std::string(", M.") + c;
  // When the nature posts and also states whether it generates installments, the second setting
  // decides. Otherwise the posting flag is used as it stands.
  s += ", M.BDORDEM, M.BDVLRBASE, M.BDCODCONFSN, AGREG.BDNUMBASES, "
       "IIF(NAT.BDCONTABILIZA = 'TRUE' AND NAT.BDLANCPARCELAMENTO IS NOT NULL, NAT.BDLANCPARCELAMENTO, "
       "NAT.BDCONTABILIZA) AS BDCONTABILIZA";
  // Services add the municipal activity, while the other kinds give a fixed 0 so that the outer
  // query can name BDCODCONFATVMSN in both cases.
  s += prServico ? ", MOV.BDCODATVM, M.BDCODCONFATVMSN" : ", 0 AS BDCODCONFATVMSN";
  // DISTINCT is needed because the work table has a row per installment. An entry with two
  // selected installments would otherwise have its bases repeated here.
  s += ", NAT.BDLANCPARCELAMENTO FROM (" + wBase +
       ") MOV INNER JOIN (SELECT DISTINCT BDCODEMP, BDCHAVE FROM TMP_TBAIXAPARC) TB ON (TB.BDCODEMP = MOV.BDCODEMP "
       "AND TB.BDCHAVE = MOV.BDCHAVE) LEFT JOIN " +
       prSN +
       " M ON (M.BDCODEMP = MOV.BDCODEMP AND M.BDCHAVE = MOV.BDCHAVE AND (M.BDORDEM = MOV.BDORDEM AND M.BDCHAVESN = "
       "MOV.BDCHAVESN)) LEFT JOIN (SELECT B.BDCODEMP, B.BDCHAVE, COUNT(*) AS BDNUMBASES FROM (" +
       wBase +
       ") B GROUP BY B.BDCODEMP, B.BDCHAVE) AGREG ON (AGREG.BDCODEMP = MOV.BDCODEMP AND AGREG.BDCHAVE = MOV.BDCHAVE) "
       "LEFT JOIN OKA_BASE_TNATOP NAT ON (NAT.BDCODNAT = MOV.BDCODNAT))";
  return s;
}

// Book value of each entry of the work table over its natures that generate installments.
std::string SelectValorEntrada(const std::string& prCapa, const std::string& prItens) {
  // EXISTS filters by the work table without multiplying the items, so the sum stays right when
  // several installments of an entry are selected. The note's value stands in when the items add
  // up to zero or less.
  return "(SELECT IT.BDCODEMP, IT.BDCHAVE, IIF(SUM(IT.BDVLRCONTAB) > 0, SUM(IT.BDVLRCONTAB), SUM(CAPA.BDVALORNOTA)) "
         "AS BDVLRCONTABTOTAL FROM " +
         prItens + " IT INNER JOIN " + prCapa +
         " CAPA ON (CAPA.BDCODEMP = IT.BDCODEMP AND CAPA.BDCHAVE = IT.BDCHAVE) INNER JOIN OKA_BASE_TNATOP NT ON "
         "(NT.BDCODNAT = IT.BDCODNAT AND NT.BDLANCPARCELAMENTO = 'TRUE') WHERE EXISTS (SELECT 1 FROM TMP_TBAIXAPARC "
         "TB WHERE TB.BDCODEMP = IT.BDCODEMP AND TB.BDCHAVE = IT.BDCHAVE) GROUP BY IT.BDCODEMP, IT.BDCHAVE)";
}

std::string ColunasParcela(bool prFunrural) {
  // Where FUNRURAL is not read, a null of a fixed numeric type takes its place, and BDCODPGTOPAR
  // is null as well. The result has the same columns in either case.
  return "PAR.BDCODEMP, PAR.BDCHAVE, PAR.BDORDEMPAR, PAR.BDCODIGOPLA, PAR.BDPARCELAPAR, PAR.BDCHEQUEPAR, "
         "PAR.BDDUPLICATAPAR, PAR.BDVALORPAR, PAR.BDDATAVENCTOPAR, PAR.BDOUTROSPAR, PAR.BDRECIBOPAR, "
         "PAR.BDPROMISSPAR, PAR.BDVALORRETPIS, PAR.BDVALORRETCOFINS, PAR.BDVALORRETCSLL, PAR.BDVALORRETIRRF, "
         "PAR.BDVALORRETISSQN, PAR.BDVALORRETINSS, PAR.BDVALORBRUTO, " +
         std::string(prFunrural ? "PAR.BDVALORRETFUNRURAL" : "CAST(NULL AS NUMERIC(18,4)) AS BDVALORRETFUNRURAL") +
         ", CAST(NULL AS INTEGER) AS BDCODPGTOPAR";
}

}  // namespace movparpgto_bases

// Returns, in parentheses, a query to be used as a table: the selected installments of the current
// kind joined to their entry, participant and bases. An installment appears once per base of its
// entry, which is what the counter FBaseAtual follows. TMP_TBAIXAPARC must have been filled before
// the query runs.
std::string TMovParPgtoMGR::GetTableJoinParcelamento(int prCodEmp, int /*prEditCodEmp*/) {
  using namespace movparpgto_bases;
  // The argument has precedence over the company in the context. If neither is positive, the value
  // stays 0 and no company condition is added, leaving the selection to the work table.
  int wCodEmp = 0;
  if (prCodEmp >= 1)
    wCodEmp = prCodEmp;
  else if (!FCODEMP_MGR.IsNull() && FCODEMP_MGR.AsInteger() > 0)
    wCodEmp = FCODEMP_MGR.AsInteger();
  const bool wVariosTipos = FIsPagamento || FIsRecebimento;
  const std::string wJoinTmp =
      " INNER JOIN TMP_TBAIXAPARC TMP ON (TMP.BDCODEMP = PAR.BDCODEMP AND TMP.BDCHAVE = PAR.BDCHAVE AND "
      "TMP.BDORDEMPAR = PAR.BDORDEMPAR";
  // Installments of different tables can have the same company, key and number. When the work
  // table holds several kinds, the movement code keeps an outgoing installment from being matched
  // by an incoming selection.
  auto wTipoMov = [&](int prCodigo) {
    return wJoinTmp + (wVariosTipos ? " AND TMP.BDTIPOMOV = " + std::to_string(prCodigo) : std::string()) + ")";
  };
  const std::string wTer = " LEFT JOIN VW_TTERCEIRO_SIMPLES TER ON (TER.BDCODTER = LAN.BDCODTER)";

  std::string wSelect, wFrom;
  std::vector<std::string> wCond;
  if (wCodEmp > 0) wCond.push_back("PAR.BDCODEMP = " + std::to_string(wCodEmp));

  const TTipoMovimento wTipo = FTIPOMOVIMENTO_MGR;
  // These four kinds have items and therefore bases by nature; the other kinds go to the branch
  // below, which has one row per installment.
  if (wTipo == tmEntradas || wTipo == tmSaidas || wTipo == tmServicoEmitidos || wTipo == tmServicoRecebidos) {
    const bool wServico = wTipo == tmServicoEmitidos || wTipo == tmServicoRecebidos;
    const TTabelasBaixa t = GetTabelasBaixa(wTipo, ClassName());
    const std::string wSN = wTipo == tmEntradas ? "OKA_EMP_TMOVENTSN" : wTipo == tmSaidas ? "OKA_EMP_TMOVSAISN"
                                                                                       : "OKA_EMP_TMOVSERSN";
    const int wCodigo = wTipo == tmEntradas ? 0 : wTipo == tmSaidas ? 1 : wTipo == tmServicoEmitidos ? 2 : 3;
    wSelect = ColunasParcela(wTipo == tmEntradas) +
              ", LAN.BDNUMDOCINI, LAN.BDESPECIE, LAN.BDCODTER, I.BDCODNAT, " +
              (wServico ? "ATVM.BDCODMUNATVM" : "CAST(NULL AS VARCHAR(20)) AS BDCODMUNATVM") +
              ", TER.BDNOME AS BDNOMETER, I.BDCONTABILIZA, " +
              (wServico ? "I.BDCODATVM" : "CAST(NULL AS INTEGER) AS BDCODATVM") +
              ", I.BDCODATIVSIMPNAC, I.BDVLRCONTAB, IVLR.BDVLRCONTABTOTAL, LAN.BDVALORNOTA, I.BDNUMBASES, "
              "I.BDCODBASESN, I.BDVLRBASE, I.BDCODCONFSN, I.BDCODCONFATVMSN, I.BDCODPLANOCONFSN";
    for (const char* c : cCodigosTipoImp) wSelect += std::string(", I.") + c;
    wSelect += ", CAST(NULL AS INTEGER) AS BDIND_OPER";
    const std::string wLan = " INNER JOIN " + t.Lancamento +
                             " LAN ON (LAN.BDCODEMP = PAR.BDCODEMP AND LAN.BDCHAVE = PAR.BDCHAVE)";
    // The two inner joins change places for incoming entries, which does not change the rows
    // selected.
    wFrom = t.Parcela + " PAR" + (wTipo == tmEntradas ? wTipoMov(wCodigo) + wLan : wLan + wTipoMov(wCodigo)) +
            " LEFT JOIN " + SelectItensSN(t.Lancamento, t.Itens, wSN, wServico) +
            " I ON (I.BDCODEMP = PAR.BDCODEMP AND I.BDCHAVE = PAR.BDCHAVE)" +
            (wServico ? " LEFT OUTER JOIN TATVMUNICIPAL ATVM ON (ATVM.BDCODATVM = I.BDCODATVM)" : "") + wTer +
            " LEFT OUTER JOIN " + SelectValorEntrada(t.Lancamento, t.Itens) +
            " IVLR ON (IVLR.BDCODEMP = PAR.BDCODEMP AND IVLR.BDCHAVE = PAR.BDCHAVE)";
    // The bases come through a LEFT JOIN, but this condition drops an installment without a base
    // and the bases whose nature does not generate installments.
    wCond.push_back("I.BDLANCPARCELAMENTO = 'TRUE'");
  } else {
    wSelect = ColunasParcela(true) +
              ", LAN.BDNUMDOC AS BDNUMDOCINI, '' AS BDESPECIE, LAN.BDCODTER, CAST(NULL AS INTEGER) AS BDCODNAT, "
              "CAST(NULL AS VARCHAR(20)) AS BDCODMUNATVM, TER.BDNOME AS BDNOMETER";
    // When payments or receipts of several kinds are read together, the missing base columns are
    // supplied as typed nulls. Their names and order repeat the branch above, so a column added
    // there has to be added here at the same place.
    if (wVariosTipos) {
      // The document type stores the negative flag, so it is turned round: TRUE becomes FALSE. A
      // null, as when no type matches, becomes TRUE, and the document is posted.
      wSelect += ", IIF(T.BDNAOCONTABILIZA = 'TRUE', 'FALSE', 'TRUE') AS BDCONTABILIZA, CAST(NULL AS INTEGER) AS "
                 "BDCODATVM, CAST(NULL AS INTEGER) AS BDCODATIVSIMPNAC, CAST(NULL AS NUMERIC(18,4)) AS BDVLRCONTAB, "
                 "CAST(NULL AS NUMERIC(18,4)) AS BDVLRCONTABTOTAL, CAST(NULL AS NUMERIC(18,4)) AS BDVALORNOTA, "
                 "CAST(NULL AS INTEGER) AS BDNUMBASES, CAST(NULL AS INTEGER) AS BDCODBASESN, CAST(NULL AS "
                 "NUMERIC(18,4)) AS BDVLRBASE, CAST(NULL AS INTEGER) AS BDCODCONFSN, CAST(NULL AS INTEGER) AS "
                 "BDCODCONFATVMSN, CAST(NULL AS INTEGER) AS BDCODPLANOCONFSN";
      for (const char* c : cCodigosTipoImp) wSelect += std::string(", CAST(NULL AS INTEGER) AS ") + c;
      wSelect += ", LAN.BDIND_OPER";
    } else {
      // For a single kind the flag goes out as stored; LancaBaixaLinha looks for BDNAOCONTABILIZA
      // first and reads BDCONTABILIZA only when that column is missing.
      wSelect += ", T.BDNAOCONTABILIZA";
    }
    // A kind other than tmDemDocOpAqui is looked up with movement code 5. The code matters only
    // when several kinds are read together, since wTipoMov leaves it out otherwise.
    wFrom = "OKA_EMP_TMOVF100PAR PAR INNER JOIN OKA_EMP_TMOVDEMAISDOC_F100 LAN ON (LAN.BDCODEMP = PAR.BDCODEMP AND "
            "LAN.BDCHAVE = PAR.BDCHAVE)" +
            wTipoMov(wTipo == tmDemDocOpAqui ? 4 : 5) +
            " LEFT OUTER JOIN OKA_BASE_TCADTIPODEMDOC T ON (T.BDCODTIPODOC = LAN.BDCODTIPODOC)" + wTer;
  }
  std::string wWhere;
  // The first condition opens WHERE and the following ones are joined with AND. Other documents
  // without a company have no condition, and the query then ends after its joins.
  for (const std::string& c : wCond) wWhere += (wWhere.empty() ? " WHERE " : " AND ") + c;
  return "(SELECT " + wSelect + " FROM " + wFrom + wWhere + ")";
}

}  // namespace escrita
