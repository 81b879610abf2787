// Payments of real-estate operations: creation, the correction of an instalment by the price index
// of its development, the consultation of an operation's payments, the checks of staged payments
// and the postings of a payment with their re-accounting.

#include <algorithm>
#include <map>

#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVADQUIRENTE.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVOPIMOBI_F200_PGTOOnline_ {

// Used twice in GetInsertsOnline: when the payment debit or the operation credit account is
// absent, and when a validating or staged run finds only one side of the ttoAproRecMob
// configuration.
const char* const cSemContaPagamentoImob =
    "Conta(s) do pagamento da operação imobiliária não informada(s) para configuração do plano de contabilização "
    "da empresa.";
const char* const cContaIgualPagamentoImob = "Conta débito do pagamento não pode ser igual a conta crédito da provisão.";
const char* const cSemContaPISPagamentoImob =
    "Conta(s) do pagamento de pis não informada(s) para configuração do plano de contabilização da empresa.";
const char* const cSemContaCofinsPagamentoImob =
    "Conta(s) do pagamento de cofins não informada(s) para configuração do plano de contabilização da empresa.";

// Amount columns of a payment that may carry a paid month's value into a correction.
const char* const cColunasValorParcelaImob[] = {"BDVLRORIGPARCELA", "BDVLRATUALUNIDADE", "BDVLRTOTRECPAR", "BDDESCONTOPAR",
                                     "BDJUROSPAR",       "BDMULTAPAR",        "BDACRESCIMOPAR"};

// x * (1 + v / 100) rounded half to even at four places; v is the month's variation in percent
// with up to six decimals (read from its text, so the product is exact).
Currency AplicaVariacaoIndiceImob(Currency prValor, const Variant& prVariacao) {
  // A null variation counts as zero percent, so the value comes back unchanged. Parsing the text
  // avoids a trip through floating point.
  const Currency v = prVariacao.IsNull() ? Currency() : Currency::Parse(prVariacao.AsString());
  // Raw values have four places: result = X * (1000000 + V) / 1000000, V = v * 10000.
  const __int128 wNum = static_cast<__int128>(prValor.Raw()) * (1000000 + v.Raw());
  // The divisor is 100 percent times the 10000 of the raw scale. For 1000.00 and 0.5 percent:
  // 10000000 * 1005000 / 1000000 = 10050000, that is 1005.0000. The product is held in 128 bits
  // because a large raw amount times a factor of about a million can pass 64 bits.
  const __int128 d = 1000000;
  // C++ division truncates toward zero and the remainder takes the sign of the dividend, so
  // negative values need their own branch, where rounding away from zero means decrementing q.
  __int128 q = wNum / d, r = wNum % d;
  if (r < 0) {
    r = -r;
    const __int128 wDobro = 2 * r;
    if (wDobro > d || (wDobro == d && (q % 2 != 0))) --q;
  } else {
    // Comparing twice the remainder with the divisor finds the half exactly. Raw 300 at 0.5
    // percent gives q = 301 and r = 500000, a tie with q odd, so the result is 302; raw 100 gives
    // q = 100 with the same tie and stays at 100.
    const __int128 wDobro = 2 * r;
    if (wDobro > d || (wDobro == d && (q % 2 != 0))) ++q;
  }
  return Currency::FromRaw(static_cast<int64_t>(q));
}

// Both references are yyyymm integers. From 202311 to 202402: (2024 - 2023) * 12 + (2 - 11) = 3.
// The result is negative when the end comes before the start, which makes the callers' month loops
// run zero times.
int MesesEntreRefsImob(int prRefIni, int prRefFim) {
  return (prRefFim / 100 - prRefIni / 100) * 12 + (prRefFim % 100 - prRefIni % 100);
}

// Adding one is enough inside a year; December has to roll over, so 202312 gives (2023 + 1) * 100
// + 1 = 202401 instead of the invalid month 13.
int ProximaRefIndiceImob(int prRef) { return prRef % 100 == 12 ? (prRef / 100 + 1) * 100 + 1 : prRef + 1; }

// Goes through the two-decimal text, so the value still has the Currency scale but its last two
// places are zero. Used where an amount is compared with a stored total and where shares are
// divided.
Currency ArredondaCentavosPgtoImob(Currency prValor) { return Currency::Parse(prValor.ToFixed(2, '.')); }

}  // namespace uOKA_EMP_TMOVOPIMOBI_F200_PGTOOnline_

using namespace uOKA_EMP_TMOVOPIMOBI_F200_PGTOOnline_;

// Gate for the column name that CalculaValorParcela puts in its SQL. Case and surrounding blanks
// are ignored, which is why the caller trims and upper-cases the name before using it. A new
// amount column has to be added to the list above or the calculation will throw.
bool ColunaValorParcelaPermitida(const std::string& prCampo) {
  for (const char* c : cColunasValorParcelaImob)
    if (SameText(Trim(prCampo), c)) return true;
  return false;
}

// ---- creation ------------------------------------------------------------------------------------

TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR(TComponent* prOwner)
    : TOKA_EMP_TMOVOPIMOBI_F200_PGTO(prOwner, "dmYKEmpresaConsulta", "tbOKA_EMP_TMOVOPIMOBI_F200_PGTO",
                                     "OKA_EMP_TMOVOPIMOBI_F200_PGTO", 0, tpTable, "") {}

// Builds the manager for screen use or, with prIntegracao, for staged import rows. Only the import
// case gets the tree node and the child DAOs; the accounting object is created in both, and OnLine
// and GetInsertsOnline rely on it.
TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                              bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVOPIMOBI_F200_PGTO", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Pagamento de operações imobiliárias");
  // Takes a child off the aggregates of w and hands it back, so a child can be built, detached and
  // stored in its slot in one expression.
  const auto wFilho = [w](TDAOFactory* prFilho) {
    w->RemoveAggregateDAO(prFilho);
    return prFilho;
  };
  if (prIntegracao) {
    w->SetCriarNodoTreeView(true);
    w->SetFieldsContainerName("fcLanOperImobPGTO");
    const auto wCria = [&](const char* prTabela) {
      auto l = LigacaoTabela(prTabela, prCad, true);
      return wFilho(TDAOFactory::Create(w, l.DataModule, l.DataSet, l.Tabela, 0, l.TypePost, l.OrderField));
    };
    // The slots must exist before the indexed assignments below. The cOnlineImob constants are
    // positions in this vector, so a further child needs both a constant and a larger size.
    w->FListaDAOOnLine.assign(5, nullptr);
    w->FListaDAOOnLine[cOnlineImobLancamentos] = wFilho(TLancamentoOnlineEmpImobF200PgtoMGR::CreateMgr(w, prCad));
    w->FListaDAOOnLine[cOnlineImobVinculos] = wFilho(TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR::CreateMgr(w, prCad, true));
    w->FListaDAOOnLine[cOnlineImobUpdateConta] = wCria("TOL_UPDATE_CONTA");
    w->FListaDAOOnLine[cOnlineImobIncorporacao] = wCria("QNAB_EMPRESAS_TLINCORP");
    // Kept in a typed variable because it is registered twice: in its slot as a plain DAO and
    // through SetQNAB_EMPRESAS_TLCC with its own type.
    auto* wCC = TQNAB_EMPRESAS_TLCC::CreateMgr(w, prCad);
    wFilho(wCC);
    w->FListaDAOOnLine[cOnlineImobCC] = wCC;
    w->SetQNAB_EMPRESAS_TLCC(wCC);
  }
  w->Criar_Contabilizacao(100);
  return w;
}

// Puts the posting state back to neutral: no re-accounting, no accounting type, no SCP. Clearing
// FListaPart also drops the acquirer names cached by ContabilizaAdquirentes, so they are read
// again from the database.
bool TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::Inicializa() {
  TOKA_EMP_TMOVOPIMOBI_F200_PGTO::Inicializa();
  FRecontabilizando = false;
  FTipoContabilizacao = 0;
  FCODSCP = 0;
  FListaPart.clear();
  FBloqClienteInformarChave = true;
  return true;
}

// Returns the first order of a block of prQtd orders. If the server answers 12 for a block of 3,
// the result is 12 - 3 + 1 = 10 and the caller numbers 10, 11 and 12. A count of zero or less
// returns 0 without asking the server.
int TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetOrdemLancamento(int prEmp, int prChaveLan, int prOrdem, int prQtd) {
  if (prQtd <= 0) return 0;
  // The server answers the highest order of the block.
  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(dmKVTConnection()->GetConexao());
  return wCliente->GetOrdemLancamentoF200_PGTO(prEmp, prChaveLan, prOrdem, prQtd) - prQtd + 1;
}

// ---- instalment value and queries -------------------------------------------------------------

Currency TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::CalculaValorParcela(int prCodEmp, int prCodEmpreendimento, int prChave,
                                                                 TDateTime prData, TDateTime prDataContrato,
                                                                 Currency prVlrOrigParc, const std::string& prCampo) {
  // The column is a name the program knows, never text handed to the database as it came.
  if (!ColunaValorParcelaPermitida(prCampo))
    throw Exception("Coluna de valor da parcela inválida para o cálculo: \"" + prCampo + "\".");
  // The calculation works on whole months: the day of prData has no effect, and the variation of
  // its own month is never applied.
  const int wRefData = DateToRef(prData);
  // Index code of a development; 0 stands for both an unknown development and one without an
  // index, and callers treat it as no correction.
  const auto wIndiceDe = [&](int prEmpre) {
    TTextoSQL w("select BDCODIND from OKA_EMP_TCADEMPREENDIMENTO where BDCODEMP = ");
    w << prCodEmp << " and BDCODEMPREENDIMENTO = " << prEmpre;
    const auto l = Conexao().ConsultaSQL(w.Texto());
    return l.empty() || l[0][0].IsNull() ? 0 : l[0][0].AsInteger();
  };
  // Loads the whole index once as month to variation, so the month loops below make no query per
  // step. A month absent from the map leaves the value as it was.
  const auto wMesesIndice = [&](int prIndice) {
    std::map<int, Variant> m;
    TTextoSQL w("select BDREFIND, BDVALIND from TINDVAL where BDCODIND = ");
    w << prIndice;
    for (const auto& l : Conexao().ConsultaSQL(w.Texto())) m[l[0].AsInteger()] = l[1];
    return m;
  };

  // The operation's instalments paid before the month of prData, with the index of their development.
  TTextoSQL w("select extract(year from p.BDDATAPGTO) * 100 + extract(month from p.BDDATAPGTO), p.");
  // The name is written as an identifier, not as a value, which is why it had to pass
  // ColunaValorParcelaPermitida first.
  w.Identificador(Trim(AnsiUpperCase(prCampo)));
  w << ", e.BDCODIND from OKA_EMP_TMOVOPIMOBI_F200_PGTO p "
       "left join OKA_EMP_TMOVOPIMOBILIARIA_F200 o on (o.BDCODEMP = p.BDCODEMP and o.BDCHAVE = p.BDCHAVE) "
       "left join OKA_EMP_TCADEMPREENDIMENTO e on (e.BDCODEMP = o.BDCODEMP and e.BDCODEMPREENDIMENTO = "
       "o.BDCODEMPREENDIMENTO) where p.BDCODEMP = "
    << prCodEmp << " and p.BDCHAVE = " << prChave
    << " and p.BDDATAPGTO is not null and extract(year from p.BDDATAPGTO) * 100 + extract(month from p.BDDATAPGTO) < "
    << wRefData << " order by p.BDCODEMP, p.BDCHAVE, p.BDDATAPGTO, p.BDORDEMPGTO";
  // Rows come in payment date order and then by payment order. The code below depends on it: the
  // first row gives the starting month, and the earliest row of a month is the one kept.
  const auto wPagos = Conexao().ConsultaSQL(w.Texto());
  // All rows belong to one operation, so the index in the first row holds for the rest. With no
  // earlier payment, or no index on the development, the calculation falls through to the contract
  // date path.
  const int wIndicePagos = wPagos.empty() || wPagos[0][2].IsNull() ? 0 : wPagos[0][2].AsInteger();
  if (wIndicePagos > 0) {
    const auto wMeses = wMesesIndice(wIndicePagos);
    // First payment of each month.
    std::map<int, Currency> wValorDoMes;
    // emplace keeps the existing entry, so later payments of the same month are ignored. A null
    // amount is stored as zero, and the loop then goes back to the original value at the next
    // month without a payment.
    for (const auto& l : wPagos)
      wValorDoMes.emplace(l[0].AsInteger(), l[1].IsNull() ? Currency() : l[1].AsCurrency());
    // The query only returns months before wRefData, so the difference is at least 1 and the loop
    // below always runs.
    int wRef = wPagos[0][0].AsInteger();
    const int n = MesesEntreRefsImob(wRef, wRefData) + 1;
    Currency wResultado;
    // Each turn first settles the month's base value and then corrects it. With 1000.00 paid in
    // 202401, variations of 1 and 0.5 percent for January and February, and a target in 202403:
    // January gives 1010.00, February has no payment and gives 1015.05, and the loop stops before
    // March.
    for (int i = 0; i < n - 1; ++i) {
      if (auto it = wValorDoMes.find(wRef); it != wValorDoMes.end())
        wResultado = it->second;
      else if (wResultado <= Currency())
        wResultado = prVlrOrigParc;
      // The variation applied belongs to the month being left, so its reference is saved before
      // wRef moves on.
      const int wDeixado = wRef;
      wRef = ProximaRefIndiceImob(wRef);
      if (auto v = wMeses.find(wDeixado); v != wMeses.end()) wResultado = AplicaVariacaoIndiceImob(wResultado, v->second);
    }
    return wResultado;
  }
  // Without an indexed payment history the original value is corrected from the contract month. If
  // the target is in the contract month or earlier, no index is looked up and the original value
  // is returned.
  Currency wResultado = prVlrOrigParc;
  int wRef = DateToRef(prDataContrato);
  const int n = MesesEntreRefsImob(wRef, wRefData) + 1;
  const int wIndice = n - 1 >= 1 ? wIndiceDe(prCodEmpreendimento) : 0;
  if (wIndice <= 0) return wResultado;
  const auto wMeses = wMesesIndice(wIndice);
  for (int i = 0; i < n - 1; ++i) {
    // Same rule as above: the variation of the month being left is applied, then the month
    // advances. The result keeps four decimal places; rounding to cents is left to the caller.
    if (auto v = wMeses.find(wRef); v != wMeses.end()) wResultado = AplicaVariacaoIndiceImob(wResultado, v->second);
    wRef = ProximaRefIndiceImob(wRef);
  }
  return wResultado;
}

// Loads the operation's payments into this manager's own dataset. Filter fields left at zero or
// false add no condition, and the left joins keep payments without a COFINS or PIS situation code.
void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetConsultaPGTO(int prCodEmp, int prChave, const TFiltroConsultaPGTO& prFiltro) {
  TTextoSQL w(
      "select p.*, cof.bddescstcof, cof.BDCSTCOF, pis.bddescstpis, pis.BDCSTPIS "
      "from OKA_EMP_TMOVOPIMOBI_F200_PGTO p "
      "left join OKA_BASE_TTABCSTCOF cof on (cof.BDCODCSTCOF = p.BDCODCSTCOF) "
      "left join OKA_BASE_TTABCSTPIS pis on (pis.BDCODCSTPIS = p.BDCODCSTPIS) where p.BDCODEMP = ");
  w << prCodEmp << " and p.BDCHAVE = " << prChave;
  if (prFiltro.OrdemPgto > 0) w << " and p.BDORDEMPGTO = " << prFiltro.OrdemPgto;
  // Both date limits are inclusive. Setting either one also drops unpaid instalments, because a
  // comparison with a null date is not true in SQL.
  if (prFiltro.DataIni.Value > 0) {
    w << " and p.BDDATAPGTO >= ";
    w.Data(prFiltro.DataIni);
  }
  if (prFiltro.DataFim.Value > 0) {
    w << " and p.BDDATAPGTO <= ";
    w.Data(prFiltro.DataFim);
  }
  if (prFiltro.SoPagos) w << " and p.BDDATAPGTO is not null";
  w << " order by p.BDCODEMP, p.BDCHAVE, p.BDORDEMPGTO";
  CommandText(w.Texto());
}

// Adds up the received totals with no date condition. A prChave of zero or less widens the sum to
// all operations of the company, so a caller that wants one operation must pass its key.
Currency TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetValorPagoAteDistrato(int prEmpresa, int prChave) {
  TTextoSQL w("select coalesce(sum(BDVLRTOTRECPAR), 0) from OKA_EMP_TMOVOPIMOBI_F200_PGTO where BDCODEMP = ");
  w << prEmpresa;
  if (prChave > 0) w << " and BDCHAVE = " << prChave;
  const auto l = Conexao().ConsultaSQL(w.Texto());
  return l.empty() || l[0][0].IsNull() ? Currency() : l[0][0].AsCurrency();
}

// ---- review of staged payments ------------------------------------------------------------------

void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVOPIMOBI_F200_PGTO::GetInicioProcessoInconsistencia(prLista);
}

void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  // The payments of an operation that its own checks refused are not checked again.
  if (auto* o = dynamic_cast<TOKA_EMP_TMOVOPIMOBILIARIA_F200MGR*>(GetParent()); o && o->GetLancInconsistente()) return;
  // Remembered so that, after the base checks and the ones here, any new entry in the list can be
  // told from those of earlier rows.
  const int wAntes = prLista ? prLista->Count() : 0;
  TOKA_EMP_TMOVOPIMOBI_F200_PGTO::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista) return;
  const TListaPK wPK = GetObjListaPK();
  const TDateTime wData = CampoData("BDDATAPGTO");
  const std::string wInicio = "Pagamento de operação imobiliária data do pagamento \"" +
                              (wData.Value > 0 ? DateToStr(wData) : std::string()) + "\"";
  if (CampoInteiro("BDCHAVEPLANOONLINE") < 1)
    prLista->Add_Erro(wInicio + ": A chave de contas deve ser informada para que seja realizada a contabilização do "
                                "pagamento!",
                      false, &wPK);
  if (wData.Value <= 0) prLista->Add_Erro(wInicio + ": A data de pagamento é obrigatória!", false, &wPK);
  if (wData.Value > 0) {
    // Looks for a stored payment of the same operation with the same date and the same total. The
    // staged amount is rounded to cents before the comparison. A match is listed as a warning that
    // names the existing key and order.
    TTextoSQL w("select first 1 BDCHAVE, BDORDEMPGTO from OKA_EMP_TMOVOPIMOBI_F200_PGTO where BDCODEMP = ");
    w << CampoInteiro("BDCODEMP") << " and BDCHAVE = " << CampoInteiro("BDCHAVE") << " and BDDATAPGTO = ";
    w.Data(wData);
    w << " and BDVLRTOTRECPAR = " << ArredondaCentavosPgtoImob(CampoMoeda("BDVLRTOTRECPAR")) << " order by BDORDEMPGTO";
    if (const auto l = Conexao().ConsultaSQL(w.Texto()); !l.empty())
      prLista->Add_Atencao(wInicio + ": Lançamento já existente, chave " + l[0][0].AsString() + ", ordem " +
                               l[0][1].AsString() + "!",
                           false, &wPK);
  }
  // From here on the row had nothing listed against it. Posting a row with a missing date or
  // account key would only pile further messages on the same cause.
  if (prLista->Count() != wAntes) return;
  // A consistent row is posted in the session, its accounting errors listed with it.
  TInconsistencias_KVT* wAnterior = GetInconsistencia();
  // Erro writes to the current list, so the review's list is put in place for the posting and the
  // former one is restored at the end.
  SetInconsistencia(prLista);
  // GetInsertsOnline fills only those context fields that are still empty. They must be
  // overwritten for each staged row, or the values of the previous row would go into this one's
  // accounts and histories.
  FOperImob = CampoInteiro("BDTIPOOPERIMOB");
  FCODEMP = CampoInteiro("BDCODEMP");
  FNUMCONT = CampoTexto("BDNRCONTRATO");
  FCODTER = SetParticipanteRecontabilizacao(FCODEMP, CampoInteiro("BDCHAVE"));
  FTIPOPE = std::to_string(FOperImob);
  FEMPREEND = CampoTexto("BDNOMEEMPRE");
  FUNIDIMOB = CampoTexto("BDNOMEUNIDIMOB");
  FINFCOMPPGTO = CampoTexto("BDINFCOMP");
  FCodEmpreend = CampoInteiro("BDCODEMPREENDIMENTO");
  FCodUnidImob = CampoInteiro("BDCODIGOUNIIMOB");
  // The date and tax copies are what GetInsertsOnline looks at first: a date set here wins over
  // the column, and a tax whose copy is zero is not posted.
  SetDataPGTO_(wData);
  SetVLRPIS_(CampoMoeda("BDVLRPIS"));
  SetVLRCOFINS_(CampoMoeda("BDVLRCOFINS"));
  GetInsertsOnline();
  SetInconsistencia(wAnterior);
}

// ---- participant, SCP and links ---------------------------------------------------------------------

int TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::SetParticipanteRecontabilizacao(int prCodEmp, int prChave) {
  // Besides returning the participant's code, this fills FNOMPART and FCNPJPART, which the history
  // texts use. The left join still finds the operation when its participant is not registered.
  // When the operation itself is missing, the result is 0 and both names keep their earlier
  // values.
  TTextoSQL w("select first 1 o.BDCODTER, t.BDNOMETER, t.BDCGCTER from OKA_EMP_TMOVOPIMOBILIARIA_F200 o "
              "left join TTERCEIRO t on (t.BDCODTER = o.BDCODTER) where o.BDCODEMP = ");
  w << prCodEmp << " and o.BDCHAVE = " << prChave;
  const auto l = Conexao().ConsultaSQL(w.Texto());
  if (l.empty()) return 0;
  FNOMPART = l[0][1].AsStringDef();
  FCNPJPART = l[0][2].AsStringDef();
  return l[0][0].IsNull() ? 0 : l[0][0].AsInteger();
}

// The sources are tried from nearest to farthest: the parent operation, the row's own BDCODTER,
// then the stored operation. When the dataset has no such column, a code already held in FCODTER
// saves the query.
int TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetParticipante() {
  if (GetParent()) return CampoInteiro(GetParent(), "BDCODTER");
  if (!FindField("BDCODTER")) return FCODTER > 0 ? FCODTER : SetParticipanteRecontabilizacao(CampoInteiro("BDCODEMP"), CampoInteiro("BDCHAVE"));
  if (const int t = CampoInteiro("BDCODTER"); t != 0) return t;
  return SetParticipanteRecontabilizacao(CampoInteiro("BDCODEMP"), CampoInteiro("BDCHAVE"));
}

// Normal posting uses the type held in the field. Re-accounted and staged rows each carry their
// own, so the column is read; for re-accounting it comes from the operation joined in the query of
// ReContabiliza.
int TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetTipoContabilizacao() {
  if (!FRecontabilizando && FTypePost != tpIntegracao) return FTipoContabilizacao;
  return CampoInteiro("BDTIPOCONTABILIZACAO");
}

// Turns an SCP code into the company code registered for it, or 0 when there is none. The link row
// stores this result, so 0 there means the payment has no SCP.
int TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetCodEmpSCP() {
  int wCodSCP = FCODSCP;
  // A re-accounting reads the SCP of the payment's operation.
  if (FRecontabilizando) wCodSCP = FindField("BDCODSCPOPER") ? CampoInteiro("BDCODSCPOPER") : CampoInteiro("BDCODSCP");
  if (wCodSCP <= 0) return 0;
  // An SCP may have several rows for the company; the descending order makes the one with the
  // highest BDREFEMP win.
  TTextoSQL w("select first 1 BDCODEMPSCP from TEMPRESAS_SCP where BDCODSCP = ");
  w << wCodSCP << " and BDCODEMP = " << CampoInteiro("BDCODEMP") << " order by BDREFEMP desc";
  const auto l = Conexao().ConsultaSQL(w.Texto());
  return l.empty() || l[0][0].IsNull() ? 0 : l[0][0].AsInteger();
}

// Script for the row that links a posting to its payment. <GetChave> goes out as literal text in
// place of the link's own key, while the payment's BDCHAVE is stored in BDCHAVELAN. The delete
// scripts match on BDCHAVELAN for that reason.
std::string TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetInsertLanTabIntermediariaOnline() {
  TTextoSQL w("INSERT INTO TOL_OKA_EMP_TMOVOPIMOBI_F200_PG(BDCHAVE, BDCODEMP, BDCHAVELAN, BDORDEMPGTO,BDCODEMPNAB) "
              "VALUES (<GetChave>,");
  w << CampoInteiro("BDCODEMP") << ", " << CampoInteiro("BDCHAVE") << ", " << CampoInteiro("BDORDEMPGTO") << ","
    << GetCodEmpSCP() << ");";
  return w.Texto();
}

std::string TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetSQLDeletaTolOnline(int prCodEmp, int prChave, int prOrdemPgto) {
  TTextoSQL w(" DELETE FROM TOL_OKA_EMP_TMOVOPIMOBI_F200_PG WHERE BDCODEMP = ");
  w << prCodEmp << " AND BDCHAVELAN = " << prChave << " AND BDORDEMPGTO = " << prOrdemPgto;
  return w.Texto();
}

// Queues the removal of the current payment's link instead of running it; OnLine then hands the
// queue to the accounting object. A validating run queues nothing, so the existing link stays.
void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::DeleteDadosOnLine() {
  if (FValidarOnline) return;
  AddListaDelete(GetSQLDeletaTolOnline(CampoInteiro("BDCODEMP"), CampoInteiro("BDCHAVE"), CampoInteiro("BDORDEMPGTO")));
}

// Runs the same statement at once, for a payment identified by its key and not by the current row.
void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::DeleteOnline(int prCodEmp, int prChave, int prOrdemPgto) {
  Conexao().ExecSQL(GetSQLDeletaTolOnline(prCodEmp, prChave, prOrdemPgto));
}

// ---- postings -------------------------------------------------------------------------------------

void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::SetArrayComplementoHistorico() {
  // "*REF" is the payment's month (set by the caller, else the payment date's), not the clock's.
  std::string wRef = FREF;
  // A month set by the caller wins, as in ReContabiliza. Otherwise it comes from the payment date,
  // and with no date the marker is left empty.
  if (wRef.empty()) {
    const TDateTime d = FDataPGTO_.Value > 0 ? FDataPGTO_ : CampoData("BDDATAPGTO");
    if (d.Value > 0) wRef = FormatDateTime("mm/yyyy", d);
  }
  // The pairs are built from the fields as they are now, so this method must be called again after
  // a change of participant, as ContabilizaAdquirentes does. *NRDOC and *NUMCONT both carry the
  // contract number.
  SetArrayCompHist({{"*REF", wRef},
                    {"*NOMEPART", FNOMPART},
                    {"*CNPJPART", FCNPJPART},
                    {"*NUMCONT", FNUMCONT},
                    {"*TIPOPE", FTIPOPE},
                    {"*EMPREEND", FEMPREEND},
                    {"*UNIDIMOB", FUNIDIMOB},
                    {"*INFCOMPOPIMOB", FINFCOMPOPIMOB},
                    {"*NRDOC", FNUMCONT},
                    {"*INFCOMPPGTO", FINFCOMPPGTO}});
}

// Runs the posting that goes with saving a payment. False comes only from the base class; the
// cases that skip posting still return true, so the save goes on.
bool TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::OnLine() {
  if (!TOKA_EMP_TMOVOPIMOBI_F200_PGTO::OnLine()) return false;
  // The operation screen saves instalments without posting them; staged rows are posted by the
  // review of their import.
  if (Owner() && Owner()->ClassName() == "TfrLancOperImobiliariasF200") return true;
  if (FTypePost == tpIntegracao) return true;
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wContab) return true;
  // The removal of the old link is passed to the accounting object before the new postings are
  // added, so that a payment saved again does not keep its earlier link.
  DeleteDadosOnLine();
  for (const std::string& wSQL : TomaListaDelete()) wContab->AddInsert_Adicional(wSQL);
  if (FDataPGTO_.Value <= 0) FDataPGTO_ = CampoData("BDDATAPGTO");
  GetInsertsOnline();
  // The date serves one save only. Left in place, it would win over the column of the next
  // payment.
  FDataPGTO_ = TDateTime();
  return true;
}

// Messages are dropped when no list is set. During re-accounting one list gathers many payments,
// so the text is prefixed with the key and order that identify the row.
void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::Erro(const std::string& prTexto) {
  if (!FInconsistencia) return;
  std::string wPrefixo;
  if (FRecontabilizando)
    wPrefixo = "Lançamento de operações imobiliárias chave: " + CampoTexto("BDCHAVE") +
               " ordem: " + CampoTexto("BDORDEMPGTO") + " - ";
  FInconsistencia->Add_Erro(wPrefixo + prTexto);
}

void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::Lanca(TDC prDC, TConf_Online_Lista& prConta, Currency prValor, TDateTime prData,
                                              bool prIncorp, bool prAdq) {
  ADDOnlineMov(prDC, prConta, prValor, prData, prIncorp, prAdq);
}

// Participant code and percentage of each acquirer, in BDORDEM order. The order matters because
// the last one receives the rounding difference. An empty result makes GetInsertsOnline post
// undivided.
std::vector<std::pair<int, Currency>> TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::LeAdquirentes() {
  std::vector<std::pair<int, Currency>> w;
  // The SPED import stages operations and acquirers together: nothing stored to read.
  if (Owner() && Owner()->ClassName() == "TImportacaoSpedMGR") return w;
  TTextoSQL q("select BDCODTER, BDPERCENTUAL from OKA_EMP_TMOVADQUIRENTE where BDCODEMP = ");
  q << CampoInteiro("BDCODEMP") << " and BDCHAVE = " << CampoInteiro("BDCHAVE") << " order by BDORDEM";
  for (const auto& l : Conexao().ConsultaSQL(q.Texto()))
    w.emplace_back(l[0].IsNull() ? 0 : l[0].AsInteger(), l[1].IsNull() ? Currency() : l[1].AsCurrency());
  return w;
}

// Finds the payment's account configuration in two steps: the general one for the operation type,
// replaced by the one the payment names in BDCHAVEPLANOONLINE if it has one. The payment's own
// plan takes precedence over prPlano.
TConf_Online_Lista TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetContaPGTO(TDateTime prData, int prPlano) {
  TConf_Online_Lista c = GetContas(prData, ttoLan, FOperImob, prPlano);
  const int wChave = CampoInteiro("BDCHAVEPLANOONLINE");
  const int wPlano = CampoInteiro("BDCODPLANOONLINE") > 0 ? CampoInteiro("BDCODPLANOONLINE") : prPlano;
  if (wChave > 0) {
    // The configuration the payment names, within its plan.
    TTextoSQL w("select ");
    w << TTextoSQL::TTrecho(kColunasContaOnline)
      << " from TCONF_CONTAS_ONLINE where BDCHAVE = " << wChave << " and BDCODPLANOONLINE = " << wPlano;
    const auto l = Conexao().ConsultaSQL(w.Texto());
    // A named key that is not in the plan gives a blank configuration; it does not fall back to
    // the general one.
    if (l.empty()) return TConf_Online_Lista();
    TConf_Online_Lista k;
    // k starts blank, so the search classification is carried over by hand; other values of the
    // general configuration are not kept.
    k.wClassifBusca = c.wClassifBusca;
    k.wPlanoOnline = wPlano;
    LeLinhaContaOnline(l[0], k);
    c = k;
  }
  // The payment's history and participant accounts are read separately and added to whichever
  // configuration was chosen. If the row is not found, the fields stay as they were.
  if (c.wChave > 0) {
    TTextoSQL w("select BDHISTORICOPGTO, BDCOMPHISTPGTO, BDCONTAPARTPGTOD, BDCONTAPARTPGTOC from TCONF_CONTAS_ONLINE "
                "where BDCHAVE = ");
    w << c.wChave;
    if (const auto l = Conexao().ConsultaSQL(w.Texto()); !l.empty()) {
      c.wHistoricoPgto = l[0][0].IsNull() ? 0 : l[0][0].AsInteger();
      c.wCompHistPgto = l[0][1].AsStringDef();
      c.wContaPartPgtoD = l[0][2].IsNull() ? 0 : l[0][2].AsInteger();
      c.wContaPartPgtoC = l[0][3].IsNull() ? 0 : l[0][3].AsInteger();
    }
  }
  return c;
}

// Splits one amount among the acquirers and posts each share under that acquirer's name. prTipo
// selects both the account configuration and the pattern of entries.
void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::ContabilizaAdquirentes(const std::vector<std::pair<int, Currency>>& prAdquirentes,
                                                               Currency prValor, TTipoOnlineNat prTipo, TDateTime prData,
                                                               int prPlano) {
  TConf_Online_Lista wConta = GetContas(prData, prTipo, FOperImob, prPlano);
  // The entries belong to the payment, so they take its history in place of the provision's.
  wConta.wHistoricoProv = FContaPGTO.wHistoricoPgto;
  wConta.wCompHistProv = FContaPGTO.wCompHistPgto;
  // A validating run stops here, before any name is swapped or any share is posted.
  if (prAdquirentes.empty() || FValidarOnline) return;
  const std::string wNome = FNOMPART, wCNPJ = FCNPJPART;
  Currency wSoma;
  // Dividing 100.00 among three acquirers at 33.33 percent gives 33.33, 33.33 and 100.00 - 66.66 =
  // 33.34, so the shares always add up to prValor. The last percentage is not read.
  for (size_t i = 0; i < prAdquirentes.size(); ++i) {
    // Shares at two places, the last taking what is left.
    const Currency wParte = i + 1 == prAdquirentes.size()
                                ? prValor - wSoma
                                : ArredondaCentavosPgtoImob(prValor * prAdquirentes[i].second / Currency(100));
    wSoma += wParte;
    FAdquirenteAtual = prAdquirentes[i].first;
    // Each acquirer's name and document are queried once and then served from FListaPart. One that
    // is not found is cached with empty texts and is not queried again.
    auto it = FListaPart.find(FAdquirenteAtual);
    if (it == FListaPart.end()) {
      TTextoSQL w("select first 1 bdnometer, bdcgcter from SP_TERCEIRO(");
      w << FAdquirenteAtual << ")";
      std::pair<std::string, std::string> p;
      if (const auto l = Conexao().ConsultaSQL(w.Texto()); !l.empty()) p = {l[0][0].AsStringDef(), l[0][1].AsStringDef()};
      it = FListaPart.emplace(FAdquirenteAtual, p).first;
    }
    // The history markers read these two fields, so they are swapped for the acquirer's and the
    // marker list is rebuilt before its share is posted.
    FNOMPART = it->second.first;
    FCNPJPART = it->second.second;
    SetArrayComplementoHistorico();
    if (prTipo == ttoOpeImobDesconto) {
      Lanca(TDC::D_PAG, wConta, wParte, prData, false, false);
      if (wConta.wDebitoPgto > 0) Lanca(TDC::C_pag_InverteConta, FContaPGTO, wParte, prData, true, true);
    } else if (prTipo == ttoOpeImobMulta || prTipo == ttoOpeImobJuros || prTipo == ttoOpeImobAcrescimo) {
      // Both accounts are required before either entry is made, so a share is never posted on one
      // side only.
      if (wConta.wCreditoPgto > 0 && FContaPGTO.wDebitoPgto > 0) {
        Lanca(TDC::C_PAG, wConta, wParte, prData, false, false);
        Lanca(TDC::D_PAG, FContaPGTO, wParte, prData, true, true);
      }
    } else {
      // The instalment itself: debit and credit, each followed at once by its payment link and
      // cost-centre data. SetPagamento reads FChaveContab after each posting, so the calls must
      // not be grouped by kind.
      Lanca(TDC::D_PAG, FContaPGTO, wParte, prData, true, true);
      SetPagamento(FChaveContab, CampoInteiro("BDCHAVE"), CampoInteiro("BDORDEMPGTO"), GetCodEmpSCP());
      SetDadosCC(FContaPGTO, true, wParte, GetContabilizacao());
      Lanca(TDC::C_PAG, wConta, wParte, prData, true, true);
      SetPagamento(FChaveContab, CampoInteiro("BDCHAVE"), CampoInteiro("BDORDEMPGTO"), GetCodEmpSCP());
      SetDadosCC(wConta, true, wParte, GetContabilizacao());
    }
  }
  // Gives back the operation's participant, since GetInsertsOnline goes on posting after this call
  // and uses the same markers.
  FAdquirenteAtual = 0;
  FNOMPART = wNome;
  FCNPJPART = wCNPJ;
  SetArrayComplementoHistorico();
}

// Posts one payment: completes the context, finds the accounts, checks them, then posts the
// instalment, the taxes, the ttoAproRecMob entry, the discount and the additions, in that order.
// Called by OnLine, by the review of staged rows and by both passes of ReContabiliza. An early
// return leaves out everything after it.
void TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetInsertsOnline() {
  const int wEmp = CampoInteiro("BDCODEMP");
  if (FCODEMP <= 0) FCODEMP = wEmp;
  // Values given by the caller are kept; gaps are filled from the parent operation and, failing
  // that, from the stored one below.
  if (FCodEmpreend <= 0 && GetParent()) FCodEmpreend = CampoInteiro(GetParent(), "BDCODEMPREENDIMENTO");
  if (FOperImob <= 0 && GetParent()) FOperImob = CampoInteiro(GetParent(), "BDTIPOOPERIMOB");
  if (FOperImob <= 0 || FCodEmpreend <= 0) {
    // A context the caller did not give is the stored operation's.
    TTextoSQL w("select BDTIPOOPERIMOB, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB from OKA_EMP_TMOVOPIMOBILIARIA_F200 "
                "where BDCODEMP = ");
    w << wEmp << " and BDCHAVE = " << CampoInteiro("BDCHAVE");
    if (const auto l = Conexao().ConsultaSQL(w.Texto()); !l.empty()) {
      if (FOperImob <= 0 && !l[0][0].IsNull()) FOperImob = l[0][0].AsInteger();
      if (FCodEmpreend <= 0 && !l[0][1].IsNull()) FCodEmpreend = l[0][1].AsInteger();
      if (FCodUnidImob <= 0 && !l[0][2].IsNull()) FCodUnidImob = l[0][2].AsInteger();
    }
  }
  if (GetNaoContabilizar(wEmp, FCodEmpreend)) return;
  const bool wImportacao = FTypePost == tpIntegracao;
  const auto wAdquirentes = LeAdquirentes();
  const TDateTime wData = FDataPGTO_.Value > 0 ? FDataPGTO_ : CampoData("BDDATAPGTO");
  if (FIncorporadora) SetEmpreendimentoUnidade(FCodEmpreend, FCodUnidImob);
  // An unpaid instalment has nothing to post.
  if (wData.Value <= 0) return;
  // The payment's own plan comes first; otherwise the one set for the company in the month of the
  // payment is used.
  const int wPlano = CampoInteiro("BDCODPLANOONLINE") > 0
                         ? CampoInteiro("BDCODPLANOONLINE")
                         : TContabilizacaoMGR::LeTipoIntImp(Conexao(), wEmp, DateToRef(wData)).FCODPLANOONLINE;
  FTipoIntImp = TContabilizacaoMGR::LeTipoIntImp(Conexao(), wEmp, DateToRef(wData));
  FContaPIS = GetContas(wData, ttoPIS, FOperImob, wPlano);
  FContaCofins = GetContas(wData, ttoCOFINS, FOperImob, wPlano);
  FContaAproRecMob = GetContas(wData, ttoAproRecMob, FOperImob, wPlano);
  FContaPGTO = GetContaPGTO(wData, wPlano);
  // Without a payment configuration there is nothing to post, and the method leaves without a
  // message.
  if (FContaPGTO.wChave <= 0) return;
  // Only a plain save starts with an empty list. In re-accounting and in the review of staged rows
  // the list already holds messages of other payments, which must survive.
  if (FInconsistencia && !FRecontabilizando && !wImportacao) FInconsistencia->Clear();
  FContaOperacao = GetContas(wData, ttoLan, FOperImob, wPlano);

  // Both accounts missing is a missing configuration, never "equal accounts".
  if (FContaPGTO.wDebitoPgto <= 0 || FContaOperacao.wCreditoPgto <= 0) {
    Erro(cSemContaPagamentoImob);
    return;
  }
  // Debit and credit on the same account would cancel out, so the payment is refused with a
  // message.
  if (FContaPGTO.wDebitoPgto == FContaOperacao.wCreditoPgto) {
    Erro(cContaIgualPagamentoImob);
    return;
  }
  TContabilizacaoMGR* wContab = GetContabilizacao();
  if (!wImportacao && wContab &&
      !wContab->ContaPodeContabilizar(FCODEMP, FContaPGTO.wDebitoPgto, FContaOperacao.wCreditoPgto, wData,
                                      "TfrLancOperImobiliariasF200", FInconsistencia))
    return;

  const Currency wDesconto = CampoMoeda("BDDESCONTOPAR"), wMulta = CampoMoeda("BDMULTAPAR"),
                 wJuros = CampoMoeda("BDJUROSPAR"), wAcrescimo = CampoMoeda("BDACRESCIMOPAR");
  // The four configurations are read before the amount is chosen, because that choice depends on
  // which of them have an account.
  TConf_Online_Lista wContaDesc = GetContas(wData, ttoOpeImobDesconto, FOperImob, wPlano);
  TConf_Online_Lista wContaMulta = GetContas(wData, ttoOpeImobMulta, FOperImob, wPlano);
  TConf_Online_Lista wContaJuros = GetContas(wData, ttoOpeImobJuros, FOperImob, wPlano);
  TConf_Online_Lista wContaAcres = GetContas(wData, ttoOpeImobAcrescimo, FOperImob, wPlano);
  // The received total is the default. When a discount or an addition has its own account, the
  // original instalment is posted here and the difference apart: for 1000.00 plus 50.00 of
  // interest, 1000.00 now and 50.00 below. Without an interest account the full 1050.00 goes in
  // one posting. FOnlinePorRateio makes the amount zero.
  Currency wValor = FOnlinePorRateio ? Currency() : CampoMoeda("BDVLRTOTRECPAR");
  if ((wDesconto > Currency() && wContaDesc.wDebitoPgto > 0) || (wMulta > Currency() && wContaMulta.wCreditoPgto > 0) ||
      (wJuros > Currency() && wContaJuros.wCreditoPgto > 0) ||
      (wAcrescimo > Currency() && wContaAcres.wCreditoPgto > 0))
    wValor = FOnlinePorRateio ? Currency() : CampoMoeda("BDVLRORIGPARCELA");

  SetArrayComplementoHistorico();
  // A single acquirer is posted like an undivided payment, under the operation's participant.
  const bool wDivide = wAdquirentes.size() >= 2 && !FOnlinePorRateio;
  FContaOperacao.wHistoricoProv = FContaPGTO.wHistoricoPgto;
  FContaOperacao.wCompHistProv = FContaPGTO.wCompHistPgto;
  const int wChave = CampoInteiro("BDCHAVE"), wOrdem = CampoInteiro("BDORDEMPGTO");
  if (wDivide) {
    ContabilizaAdquirentes(wAdquirentes, wValor, ttoLan, wData, wPlano);
  } else {
    // Credit to the operation account, then debit to the payment account for the same amount. As
    // in the divided case, the link and the cost-centre data follow their own posting.
    Lanca(TDC::C_PAG, FContaOperacao, wValor, wData, true, false);
    SetPagamento(FChaveContab, wChave, wOrdem, GetCodEmpSCP());
    SetDadosCC(FContaOperacao, false, Currency(), wContab);
    Lanca(TDC::D_PAG, FContaPGTO, wValor, wData, true, false);
    SetPagamento(FChaveContab, wChave, wOrdem, GetCodEmpSCP());
    SetDadosCC(FContaPGTO, false, Currency(), wContab);
  }

  const struct {
    // True when the company's integration type for this tax is 0; with another value the tax is
    // skipped here.
    bool Contabiliza;
    TConf_Online_Lista* Conta;
    // Copy set by the caller, which decides whether the tax is posted. The amount posted is read
    // from Coluna.
    Currency Copia;
    const char* Coluna;
    const char* Erro;
  } wImpostos[] = {{FTipoIntImp.FTIPOINTPIS == 0, &FContaPIS, FVLRPIS_, "BDVLRPIS", cSemContaPISPagamentoImob},
                   {FTipoIntImp.FTIPOINTCOFINS == 0, &FContaCofins, FVLRCOFINS_, "BDVLRCOFINS", cSemContaCofinsPagamentoImob}};
  for (const auto& t : wImpostos) {
    if (!t.Contabiliza || t.Copia <= Currency()) continue;
    // Both provision accounts are demanded only when validating or reviewing staged rows. The
    // message ends the method, so the entries further down are not reached for this payment.
    if ((FValidarOnline || wImportacao) && (t.Conta->wCreditoProv <= 0 || t.Conta->wDebitoProv <= 0)) {
      Erro(t.Erro);
      return;
    }
    Lanca(TDC::T, *t.Conta, CampoMoeda(t.Coluna), wData, false, false);
  }

  // Optional entry: without either account it is skipped silently. With just one, a validating or
  // staged run reports it, while an actual posting goes ahead with the account it has.
  if (FContaAproRecMob.wDebitoPgto > 0 || FContaAproRecMob.wCreditoPgto > 0) {
    if ((FContaAproRecMob.wDebitoPgto > 0 && FContaAproRecMob.wCreditoPgto > 0) || (!FValidarOnline && !wImportacao)) {
      Lanca(TDC::T_PAG, FContaAproRecMob, wValor, wData, true, false);
    } else {
      Erro(cSemContaPagamentoImob);
      return;
    }
  }

  // Undivided, a discount is posted only when it has a debit account. Without one it is already
  // reflected in the received total posted above.
  if (wDesconto > Currency()) {
    if (wDivide)
      ContabilizaAdquirentes(wAdquirentes, wDesconto, ttoOpeImobDesconto, wData, wPlano);
    else if (wContaDesc.wDebitoPgto > 0) {
      Lanca(TDC::D_PAG, wContaDesc, wDesconto, wData, false, false);
      Lanca(TDC::C_pag_InverteConta, FContaPGTO, wDesconto, wData, true, false);
    }
  }
  // Fine, interest and surcharge share one pattern: credit to their own account and debit to the
  // payment account. The type is needed only by the divided path, which looks up the configuration
  // again.
  const struct {
    Currency Valor;
    TConf_Online_Lista* Conta;
    TTipoOnlineNat Tipo;
  } wAcrescimos[] = {{wMulta, &wContaMulta, ttoOpeImobMulta},
                     {wJuros, &wContaJuros, ttoOpeImobJuros},
                     {wAcrescimo, &wContaAcres, ttoOpeImobAcrescimo}};
  for (const auto& a : wAcrescimos) {
    // Zero and negative amounts are passed over, so an addition that is absent costs no posting.
    if (a.Valor <= Currency()) continue;
    if (wDivide)
      ContabilizaAdquirentes(wAdquirentes, a.Valor, a.Tipo, wData, wPlano);
    else if (a.Conta->wCreditoPgto > 0) {
      Lanca(TDC::C_PAG, *a.Conta, a.Valor, wData, false, false);
      Lanca(TDC::D_PAG, FContaPGTO, a.Valor, wData, true, false);
    }
  }
}

// ---- re-accounting ------------------------------------------------------------------------------

namespace uOKA_EMP_TMOVOPIMOBI_F200_PGTOOnline_ {

// Period condition shared by the deletion of links and the re-accounting query, so that both reach
// the same payments. The tables must use the alias p. An end date of zero leaves the period open,
// and unpaid instalments never match because their date is null.
TTextoSQL FiltroPeriodoPgto(TDateTime prDataIni, TDateTime prDataFim, int prEmpresa) {
  TTextoSQL w(" where p.BDCODEMP = ");
  w << prEmpresa << " and p.BDDATAPGTO >= ";
  w.Data(prDataIni);
  if (prDataFim.Value > 0) {
    w << " and p.BDDATAPGTO <= ";
    w.Data(prDataFim);
  }
  return w;
}

}  // namespace uOKA_EMP_TMOVOPIMOBI_F200_PGTOOnline_

// Removes the link rows of the period's payments with one statement. The period is tested on the
// payment through exists, so the payments must still be stored when the script runs.
std::vector<std::string> TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                          TDateTime prDataFim,
                                                                                          int /*prNovoPlano*/,
                                                                                          int prEmpresa) {
  TTextoSQL w("delete from TOL_OKA_EMP_TMOVOPIMOBI_F200_PG t where t.BDCODEMP = ");
  w << prEmpresa << " and exists (select 1 from OKA_EMP_TMOVOPIMOBI_F200_PGTO p"
    << FiltroPeriodoPgto(prDataIni, prDataFim, prEmpresa)
    << " and p.BDCHAVE = t.BDCHAVELAN and p.BDORDEMPGTO = t.BDORDEMPGTO)";
  return {w.Texto()};
}

// Posts the period's payments again in two passes over one query: a validation of all rows, then
// the actual posting. The result is true even when validation stopped the posting, so the caller
// learns the outcome from prLista.
bool TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano,
                                                      int prEmpresa, TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVOPIMOBI_F200_PGTO::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  Criar_Contabilizacao(100);
  // Kept so that the guard below can put it back after prLista has served this run.
  TInconsistencias_KVT* wListaAntes = GetInconsistencia();
  SetInconsistencia(prLista);
  FRecontabilizando = true;
  // The flag, the validation and the list are given back however the run ends.
  struct TFim {
    TOKA_EMP_TMOVOPIMOBI_F200_PGTOMGR* M;
    TInconsistencias_KVT* Lista;
    // Runs on a normal return and on an exception alike. Clearing the date and the month matters
    // because both win over the row's own values in later postings.
    ~TFim() {
      M->FRecontabilizando = false;
      M->SetValidarOnline(false);
      M->SetInconsistencia(Lista);
      M->FDataPGTO_ = TDateTime();
      M->FREF.clear();
    }
  } wFim{this, wListaAntes};
  // Joins to each payment what the posting would otherwise look up in its operation. The inner
  // join leaves out payments without an operation, while the left joins keep those lacking a
  // participant, development or unit. BDCODSCP gets an alias so that GetCodEmpSCP can tell the
  // operation's code from a payment column of that name.
  TTextoSQL w(
      "select p.*, o.BDCODTER, o.BDTIPOOPERIMOB, o.BDNRCONTRATO, o.BDINFCOMPLEMENTAR, o.BDCODEMPREENDIMENTO, "
      "o.BDCODIGOUNIIMOB, o.BDTIPOCONTABILIZACAO, o.BDCODSCP as BDCODSCPOPER, t.BDNOMETER, t.BDCGCTER, e.BDNOMEEMPRE, "
      "u.BDDESCRICAO as BDDESCUNID, tip.BDDESCRICAO as BDDESCTIPOOPE "
      "from OKA_EMP_TMOVOPIMOBI_F200_PGTO p "
      "join OKA_EMP_TMOVOPIMOBILIARIA_F200 o on (o.BDCODEMP = p.BDCODEMP and o.BDCHAVE = p.BDCHAVE) "
      "left join TTERCEIRO t on (t.BDCODTER = o.BDCODTER) "
      "left join OKA_EMP_TCADEMPREENDIMENTO e on (e.BDCODEMP = o.BDCODEMP and e.BDCODEMPREENDIMENTO = "
      "o.BDCODEMPREENDIMENTO) "
      "left join OKA_BASE_TCADUNIDIMOBILIARIA u on (u.BDCODEMP = o.BDCODEMP and u.BDCODEMPREENDIMENTO = "
      "o.BDCODEMPREENDIMENTO and u.BDCODIGOUNIIMOB = o.BDCODIGOUNIIMOB) "
      "left join OKA_BASE_TTABTIPOOPF200 tip on (tip.BDTIPOOPERIMOB = o.BDTIPOOPERIMOB)");
  w << FiltroPeriodoPgto(prDataIni, prDataFim, prEmpresa) << " order by p.BDCODEMP, p.BDCHAVE, p.BDORDEMPGTO";
  CommandText(w.Texto());
  // Messages already in the list do not count against this run; only those added by the validating
  // pass prevent the second one. With no list there is no count to compare, and the second pass
  // runs.
  const int wErrosAntes = prLista ? prLista->Count() : 0;
  for (bool wValidar : {true, false}) {
    // Nothing is posted unless every payment of the period validated.
    if (!wValidar && prLista && prLista->Count() > wErrosAntes) break;
    SetValidarOnline(wValidar);
    for (First(); !Eof(); Next()) {
      if (FCC) FCC->CarregaLinhasBanco(Conexao(), CampoInteiro("BDCODEMP"), CampoInteiro("BDCHAVE"),
                                       CampoInteiro("BDORDEMPGTO"));
      // Reset for each row so that the amount comes from the payment's columns and not from an
      // earlier apportionment.
      FOnlinePorRateio = false;
      // The whole context is rewritten for each row, since GetInsertsOnline keeps whatever it
      // finds filled in. A field left out here would carry the previous payment's value into this
      // one's accounts or history.
      FOperImob = CampoInteiro("BDTIPOOPERIMOB");
      FCODEMP = CampoInteiro("BDCODEMP");
      SetDataPGTO_(CampoData("BDDATAPGTO"));
      SetVLRPIS_(CampoMoeda("BDVLRPIS"));
      SetVLRCOFINS_(CampoMoeda("BDVLRCOFINS"));
      FCodEmpreend = CampoInteiro("BDCODEMPREENDIMENTO");
      FCodUnidImob = CampoInteiro("BDCODIGOUNIIMOB");
      // Sets the month for the *REF marker, so a re-accounted history shows when the payment was
      // made and not when the run took place.
      FREF = FormatDateTime("mm/yyyy", CampoData("BDDATAPGTO"));
      FNOMPART = CampoTexto("BDNOMETER");
      FNUMCONT = CampoTexto("BDNRCONTRATO");
      FCNPJPART = CampoTexto("BDCGCTER");
      FTIPOPE = CampoTexto("BDTIPOOPERIMOB");
      FEMPREEND = CampoTexto("BDNOMEEMPRE");
      FUNIDIMOB = CampoTexto("BDDESCUNID");
      FINFCOMPOPIMOB = CampoTexto("BDINFCOMPLEMENTAR");
      FINFCOMPPGTO = CampoTexto("BDINFCOMP");
      GetInsertsOnline();
    }
  }
  return true;
}

}  // namespace escrita
