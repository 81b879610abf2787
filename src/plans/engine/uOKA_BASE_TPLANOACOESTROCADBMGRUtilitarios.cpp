// Small operations the plan appliers share: the selection of the entries of a period run, the
// freight and ICMS rate differential work tables of the base expressions, the applied-exchange log,
// the ISS exempt/other split of an imported service line and the removal of the installments of an
// imported entry whose payment condition a plan changed.

#include <memory>
#include <string>

#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESTROCADBMGRUtilitarios_ {

// The tables of one side of the entries.
struct TTabelasMovimento {
  TTextoSQL::TTrecho Cabecalho, Itens, Produtos, C100, Frete, Difal, ColunaDifal;
};

const TTabelasMovimento* Tabelas(TTipoLancTroca prTipoLan) {
  static const TTabelasMovimento cEntrada{"OKA_EMP_TMOVENT",
                                          "OKA_EMP_TMOVENTITENS",
                                          "OKA_EMP_TMOVPROENT",
                                          "OKA_EMP_TC100ENT",
                                          "TMP_OKA_EMP_TMOVENTFRETE_TEMP",
                                          "TMP_OKA_EMP_TMOVENTICMSDIFAL_TEMP",
                                          "BDVLRICMS_UF_REM"};
  static const TTabelasMovimento cSaida{"OKA_EMP_TMOVSAI",
                                        "OKA_EMP_TMOVSAIITENS",
                                        "OKA_EMP_TMOVPROSAI",
                                        "OKA_EMP_TC100SAI",
                                        "TMP_OKA_EMP_TMOVSAIFRETE_TEMP",
                                        "TMP_OKA_EMP_TMOVSAIICMSDIFAL_TEMP",
                                        "BDVLRICMS_UF_DEST"};
  if (prTipoLan == tltEntradas) return &cEntrada;
  if (prTipoLan == tltSaidas) return &cSaida;
  return nullptr;
}

// A divisor that is 0 or null counts as 1.
TTextoSQL Divisor(TTextoSQL::TTrecho prColuna) {
  TTextoSQL w("(case when coalesce(");
  w << prColuna << ", 0) = 0 then 1 else " << prColuna << " end)";
  return w;
}

}  // namespace uOKA_BASE_TPLANOACOESTROCADBMGRUtilitarios_

using namespace uOKA_BASE_TPLANOACOESTROCADBMGRUtilitarios_;

// ---- selection of the entries of a run

std::string GetScriptWhereChaveBetween(int prChaveMin, int prChaveMax, const std::string& prApel,
                                       const std::string& prCampoChave) {
  if (prChaveMin <= 0 || prChaveMax <= 0) return {};
  TTextoSQL w(" and (");
  if (!prApel.empty()) w.Identificador(prApel) << ".";
  w.Identificador(prCampoChave) << " between " << prChaveMin << " and " << prChaveMax << ") ";
  return w.Texto();
}

std::string GetScriptSQLConsultaFiltrada(TTipoLancTroca prTipoLan, int prCodEmp, int prTipoLanAcao, int prChaveMin,
                                         int prChaveMax) {
  TTextoSQL w(" select lan.*");
  switch (prTipoLan) {
    case tltEntradas: w << " from OKA_EMP_TMOVENT lan "; break;
    case tltSaidas: w << " from OKA_EMP_TMOVSAI lan "; break;
    case tltRedZ:
      w << ", maq.bdserie, maq.bdespecie from OKA_EMP_TREDZ lan "
           " left outer join OKA_BASE_TCADMAQMRC maq on (maq.BDCODEMP = lan.BDCODEMP and "
           "maq.BDORDEMMAQ = lan.BDORDEMMAQ) ";
      break;
    case tltServicos:
    case tltServEmi:
    case tltServRec: w << " from OKA_EMP_TMOVSER lan "; break;
    default: break;
  }
  w << " join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) "
       " where lan.BDCODEMP = "
    << prCodEmp << " ";
  std::string s = w.Texto() + GetScriptWhereChaveBetween(prChaveMin, prChaveMax, "lan", "BDCHAVE");
  if (prTipoLanAcao == tltServEmi) s += " and lan.BDTIPLAN = 0 ";
  if (prTipoLanAcao == tltServRec) s += " and lan.BDTIPLAN = 1 ";
  return s;
}

// ---- freight and rate differential work tables

TStringList* TOKA_BASE_TPLANOACOESTROCAMGR::ListaSqlDaExecucao() const {
  auto* wExecucao = dynamic_cast<TPlanoTrocaLancamentosMGR*>(Owner());
  return wExecucao ? &wExecucao->FListaSqlTroca : nullptr;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AdicionaScript(TStringList& prLista, const TTextoSQL& prSQL) {
  if (!FSLSql) FSLSql = std::make_unique<TStringListSQL>();
  FSLSql->Clear();
  FSLSql->Add(prSQL.Texto());
  prLista.Add(FSLSql->GetSQL());
  FSLSql->Clear();
}

TTextoSQL TOKA_BASE_TPLANOACOESTROCAMGR::SQLJoinD130() const {
  TTextoSQL w(
      " select D130.BDCODEMP, D130.BDCHAVE, sum(D130.BDVLRTOTALFRETE) BDVLRTOTALFRETE, SUM(D130.BDVLRPEDAGIO) "
      "BDVLRPEDAGIO  from OKA_EMP_TD130COMPCON D130  WHERE BDCODEMP = ");
  w << FCodEmp << " group by BDCODEMP, BDCHAVE ";
  return w;
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AddScriptFrete(TTipoLancTroca prTipoLan) {
  const TTabelasMovimento* t = Tabelas(prTipoLan);
  TStringList* wLista = ListaSqlDaExecucao();
  if (!t || !wLista) return;
  const int wSessao = GetSessaoImp();
  TTextoSQL wExclui("delete from ");
  wExclui << t->Frete << " where BDSESSAO = " << wSessao;
  AdicionaScript(*wLista, wExclui);

  // The header freight: the C100's (and, for exits, the transport complement's), compared and
  // stored at four decimals.
  TTextoSQL wFreteNota("cast(coalesce(c100.BDVLRFRETE, 0)");
  if (prTipoLan == tltSaidas) wFreteNota << " + coalesce(d130.BDVLRTOTALFRETE, 0)";
  wFreteNota << " as numeric(18, 4))";
  TTextoSQL w("insert into ");
  w << t->Frete
    << " (BDCODEMP, BDCHAVE, BDSESSAO, BDVLRTOTAL, BDVLRFRETE) "
       "select lan.BDCODEMP, lan.BDCHAVE, "
    << wSessao
    << ", coalesce(pro.BDVLRTOTAL, 0), "
       "case when coalesce(pro.BDVLRFRETEPRO, 0) = "
    << wFreteNota << " then 0 else " << wFreteNota
    << " end "
       "from "
    << t->Cabecalho
    << " lan "
       "join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) "
       "left outer join (select p.BDCODEMP, p.BDCHAVE, sum(p.BDVLRITEM) BDVLRTOTAL, "
       "sum(coalesce(p.BDVLRFRETE, 0)) BDVLRFRETEPRO from "
    << t->Produtos << " p where p.BDCODEMP = " << FCodEmp
    << " group by p.BDCODEMP, p.BDCHAVE) pro on (pro.BDCODEMP = lan.BDCODEMP and pro.BDCHAVE = lan.BDCHAVE) "
       "left outer join "
    << t->C100 << " c100 on (c100.BDCODEMP = lan.BDCODEMP and c100.BDCHAVE = lan.BDCHAVE) ";
  if (prTipoLan == tltSaidas) {
    w << "left outer join (" << SQLJoinD130()
      << ") d130 on (d130.BDCODEMP = lan.BDCODEMP and d130.BDCHAVE = lan.BDCHAVE) ";
  }
  w << "where lan.BDCODEMP = " << FCodEmp;
  AdicionaScript(*wLista, w);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AddScriptIcmsDifal(TTipoLancTroca prTipoLan) {
  const TTabelasMovimento* t = Tabelas(prTipoLan);
  TStringList* wLista = ListaSqlDaExecucao();
  if (!t || !wLista) return;
  const int wSessao = GetSessaoImp();
  TTextoSQL wExclui("delete from ");
  wExclui << t->Difal << " where BDSESSAO = " << wSessao;
  AdicionaScript(*wLista, wExclui);

  // The shares are computed in floating point (a NUMERIC division of large amounts overflows) and
  // stored at four decimals; the remainder step then makes each item's product shares add up.
  TTextoSQL wValorProduto(
      "(coalesce(pro.BDVLRITEM, 0) + coalesce(pro.BDVLRFRETE, 0) + coalesce(pro.BDVLRDESPACESSORIA, 0) + "
      "coalesce(pro.BDVLRSEGURO, 0) + coalesce(pro.BDVLRIPI, 0) + coalesce(pro.BDVLRST, 0) + "
      "coalesce(pro.BDVLRFCP, 0) - coalesce(pro.BDVLRDESC, 0) - coalesce(pro.BDVLRABATNT, 0))");
  TTextoSQL w("insert into ");
  w << t->Difal
    << " (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDSESSAO, BDVLRICMSDIFAL, BDVLRICMSDIFALPROD) "
       "select x.BDCODEMP, x.BDCHAVE, x.BDORDEM, x.BDORDEMPRO, "
    << wSessao
    << ", x.BDVLRICMSDIFAL, "
       "cast(x.BDVLRICMSDIFAL * ((x.BDVLRPRODUTO * 100) / x.BDVLRCONTABDIV / 100) as numeric(18, 4)) "
       "from (select pro.BDCODEMP, pro.BDCHAVE, pro.BDORDEM, pro.BDORDEMPRO, "
       "cast(cast(coalesce(c100."
    << t->ColunaDifal
    << ", 0) as double precision) * ((cast(coalesce(ite.BDVLRCONTAB, 0) as double precision) * 100) / "
    << Divisor("lan.BDVALORNOTA")
    << " / 100) as numeric(18, 4)) BDVLRICMSDIFAL, "
       "cast("
    << wValorProduto << " as double precision) BDVLRPRODUTO, cast(" << Divisor("ite.BDVLRCONTAB")
    << " as double precision) BDVLRCONTABDIV "
       "from "
    << t->Cabecalho
    << " lan "
       "join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) "
       "join "
    << t->Itens
    << " ite on (ite.BDCODEMP = lan.BDCODEMP and ite.BDCHAVE = lan.BDCHAVE) "
       "join "
    << t->Produtos
    << " pro on (pro.BDCODEMP = ite.BDCODEMP and pro.BDCHAVE = ite.BDCHAVE and pro.BDORDEM = ite.BDORDEM) "
       "left outer join "
    << t->C100 << " c100 on (c100.BDCODEMP = lan.BDCODEMP and c100.BDCHAVE = lan.BDCHAVE) "
    << "where lan.BDCODEMP = " << FCodEmp << ") x";
  AdicionaScript(*wLista, w);

  // The remainder of a group (same company, key and item share) goes to the session's row of that
  // entry with the group's highest item and product orders, when there is one.
  TTextoSQL wResto("merge into ");
  wResto << t->Difal
         << " d using (select BDCODEMP, BDCHAVE, max(BDORDEM) BDORDEM, max(BDORDEMPRO) BDORDEMPRO, "
            "BDVLRICMSDIFAL - sum(BDVLRICMSDIFALPROD) BDDIFERENCA from "
         << t->Difal << " where BDSESSAO = " << wSessao
         << " group by BDCODEMP, BDCHAVE, BDVLRICMSDIFAL "
            "having sum(BDVLRICMSDIFALPROD) <> BDVLRICMSDIFAL) g "
            "on (d.BDSESSAO = "
         << wSessao
         << " and d.BDCODEMP = g.BDCODEMP and d.BDCHAVE = g.BDCHAVE and d.BDORDEM = g.BDORDEM "
            "and d.BDORDEMPRO = g.BDORDEMPRO) "
            "when matched then update set d.BDVLRICMSDIFALPROD = d.BDVLRICMSDIFALPROD + g.BDDIFERENCA";
  AdicionaScript(*wLista, wResto);
}

// ---- applied-exchange log

void TOKA_BASE_TPLANOACOESTROCAMGR::AddTroca(TTipoLancTroca prTipoMov, int prChaveMov, int prOrdemMov,
                                             int prOrdemProd, int prChaveTroca, int prChaveTrocaLista,
                                             const std::string& prCompl, int prTipLan, bool prPodeTrocar) {
  (void)prChaveTrocaLista;
  if (!FChavesAplicadasPlanoTroca) FChavesAplicadasPlanoTroca = new TStringListWriter(this);
  for (auto* l : {&FMensagemAntProdList, &FMensagemAntItemList, &FMensagemAntLanList, &FMensagemAntRedZList})
    if (!*l) *l = std::make_unique<TStringList>();
  if (!LogPlanoAtivo()) return;

  std::string wMovimento;
  switch (prTipoMov) {
    case tltEntradas: wMovimento = "entrada"; break;
    case tltSaidas: wMovimento = "saída"; break;
    case tltRedZ: wMovimento = "redução z"; break;
    case tltServicos: wMovimento = prTipLan == 5 ? "serviço emitido" : "serviço recebido"; break;
    default: break;
  }
  std::string wDescricao;
  if (wMovimento.empty()) {
    wDescricao = "Movimento não especificado";
  } else {
    wDescricao = "Lançamento de " + wMovimento + ": Chave " + std::to_string(prChaveMov) + " ";
    if (prCompl == "Mov.Produto")
      wDescricao += "(" + prCompl + " - CFOP: " + std::to_string(prOrdemMov) +
                    " - ordem pro.:" + std::to_string(prOrdemProd) + ")";
    else if (prCompl == "Item")
      wDescricao += "(CFOP: " + std::to_string(prOrdemMov) + ")";
    else if (prCompl == "Lançamento" || prCompl == "CFOP")
      wDescricao += "(" + prCompl + ")";
    else if (prCompl == "C425" || prCompl == "C470")
      wDescricao += "(" + prCompl + ": ordem " + std::to_string(prOrdemMov) + ")";
  }
  wDescricao += prChaveTroca == 0 ? " - Nenhuma chave aplicada"
                                  : " - Chave de troca aplicada: " + std::to_string(prChaveTroca);
  const std::string wLinha = "Plano: " + std::to_string(FCodPlaTroca) + " - " + wDescricao;
  if (prPodeTrocar) {
    if (prCompl == "Mov.Produto")
      FMensagemAntProd = wLinha;
    else if (prCompl == "Item")
      FMensagemAntItem = wLinha;
    else if (prCompl == "Lançamento")
      FMensagemAntLanc = wLinha;
    else if (prCompl == "CFOP" || prCompl == "C425" || prCompl == "C470")
      FMensagemAntRedZ = wLinha;
  }
  FChavesAplicadasPlanoTroca->Add(wLinha);
}

// ---- corrections of a document being imported

void TOKA_BASE_TPLANOACOESTROCAMGR::AjustaIsentasOutrasISS(TDAOFactory* prDAOItem, Currency prBaseISS) {
  if (!prDAOItem || !FDAOAcoesExistentes || !FDAOAcoesExistentes->Active() || FDAOAcoesExistentes->Eof()) return;
  const TField* wModo = FDAOAcoesExistentes->FindField("BDLANCAREMISSACAO");
  if (!wModo || wModo->IsNull()) return;
  const int m = wModo->AsInteger();
  if (m < 0 || m > 2) return;
  const TField* wContabil = prDAOItem->FindField("BDVLRCONTAB");
  Currency wValor = (wContabil ? wContabil->AsCurrency() : Currency()) - prBaseISS;
  if (wValor < Currency()) wValor = Currency();
  TField* wIsentas = prDAOItem->FindField("BDISENTASISSSER");
  TField* wOutras = prDAOItem->FindField("BDOUTRASISSSER");
  const bool wParaIsentas = m == 1 || (m == 0 && wIsentas && wIsentas->AsCurrency() > Currency());
  if (prDAOItem->GetState() != sdEditDAO && prDAOItem->GetState() != sdInsertDAO) prDAOItem->Edit();
  if (wIsentas) wIsentas->SetAsCurrency(wParaIsentas ? wValor : Currency());
  if (wOutras) wOutras->SetAsCurrency(wParaIsentas ? Currency() : wValor);
}

void TOKA_BASE_TPLANOACOESTROCAMGR::AjustaParcelasImportacao(TDAOFactory* prCabecalho, int prCondPgto) {
  if (prCondPgto == 1 || !prCabecalho) return;
  const std::string wClasse = UpperCase(prCabecalho->ClassName());
  const char* wAgregado = wClasse == "TLANCAMENTOENTRADAMGR"   ? "TMovParEntMGR"
                          : wClasse == "TLANCAMENTOSAIDAMGR"   ? "TMovParSaiMGR"
                          : wClasse == "TLANCAMENTOSERVICOMGR" ? "TMovParSerMGR"
                                                               : nullptr;
  TDAOFactory* P = wAgregado ? prCabecalho->GetAggregate(wAgregado) : nullptr;
  // An aggregate over the stored table holds stored installments (and would delete them at once):
  // a plan applied at import never removes those.
  if (!P || !P->Active() || P->GetTypePost() == tpTable) return;
  // The import's own rows: those staged in its session (a session table's rows carry it), or, in
  // memory, those appended and not yet written. A stored row or one of another session stays.
  const int wSessao = prCabecalho->GetSessaoImp() > 0 ? prCabecalho->GetSessaoImp() : P->GetSessaoImp();
  const bool wTemSessao = P->FindField("BDSESSAO") != nullptr;
  auto wDaImportacao = [&] {
    if (wTemSessao && !P->FieldByName("BDSESSAO").IsNull())
      return wSessao > 0 && P->FieldByName("BDSESSAO").AsInteger() == wSessao;
    return P->GetRegistroInserido();
  };
  const int wEmpresa = prCabecalho->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prCabecalho->FieldByName("BDCHAVE").AsInteger();
  if (P->GetState() == sdEditDAO || P->GetState() == sdInsertDAO) P->Post();
  // From the entry's first installment on, wherever the aggregate stood.
  for (P->First(); !P->Eof();) {
    if (P->FieldByName("BDCODEMP").AsInteger() == wEmpresa && P->FieldByName("BDCHAVE").AsInteger() == wChave &&
        wDaImportacao())
      P->Delete();
    else
      P->Next();
  }
}

}  // namespace escrita
