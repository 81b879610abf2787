// Selection of the installments of a settlement run: the work tables are filled from the chosen
// identifiers, then the manager's dataset is opened on one row per open installment base with its
// balance, its share of the run's additional amounts and its presumed-profit PIS and COFINS.

#include <algorithm>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace movparpgto_selecao {

// The four kinds whose installments are split by base, both service kinds included.
// GetSqlSaldoBaixa uses it to pick the per-base payment join and the proportional balance, and
// SelectGuiasParaBaixa to pick the longer sort order.
bool EhBens(TTipoMovimento t) {
  return t == tmEntradas || t == tmSaidas || t == tmServicoEmitidos || t == tmServicoRecebidos;
}

// These numbers are compared in SQL with TMP_TBAIXAPARC.BDTIPOMOV and in memory with the codes
// returned by SetDadosTabelasBaixa, so they must stay equal to what the work table holds. Kinds
// not listed share 5; of those, a collective run uses just tmDemDocOpRec.
int CodigoTipoMov(TTipoMovimento t) {
  switch (t) {
    case tmEntradas: return 0;
    case tmSaidas: return 1;
    case tmServicoEmitidos: return 2;
    case tmServicoRecebidos: return 3;
    case tmDemDocOpAqui: return 4;
    default: return 5;
  }
}

// Double precision keeps products of large amounts inside the range; the small addition keeps a
// value that is exact in cents from being cut a cent below by the binary form.
std::string Trunca2(const std::string& prExpr) {
  // The value is cut, not rounded: 33.339 becomes 33.33, and 10.29 held in binary as 10.28999...
  // still gives 10.29.
  return "CAST(TRUNC(CAST(" + prExpr + " AS DOUBLE PRECISION) + 0.0000001, 2) AS NUMERIC(18,4))";
}

}  // namespace movparpgto_selecao

// Builds the SELECT of one kind as text and runs nothing. Paid amounts come from up to three
// grouped joins: PGGERAL per installment, PG per base within the installment, and PGPARC per
// company. SelectGuiasParaBaixa uses it first without the additional amounts, to total the run,
// and then with them for the dataset.
std::string TMovParPgtoMGR::GetSqlSaldoBaixa(TTipoMovimento prTipo, const std::string& prTabela, bool prColetiva,
                                             bool prAdicionais, bool prRapido) {
  using namespace movparpgto_selecao;
  const TTabelasBaixa t = GetTabelasBaixa(prTipo, ClassName());
  const bool wBens = EhBens(prTipo);
  const bool wServico = prTipo == tmServicoEmitidos || prTipo == tmServicoRecebidos;
  const std::string wCod = std::to_string(CodigoTipoMov(prTipo));
  // Restricts the payment sums to installments present in the work table. The text refers to the
  // alias G, so a subquery that embeds it must give the payment table that alias. A collective run
  // keeps several kinds in one work table, where equal keys may belong to different kinds, hence
  // the extra test on the kind.
  const std::string wNaRun = "EXISTS (SELECT 1 FROM TMP_TBAIXAPARC T WHERE T.BDCODEMP = G.BDCODEMP AND T.BDCHAVE = "
                             "G.BDCHAVE AND T.BDORDEMPAR = G.BDORDEMPAR" +
                             (prColetiva ? " AND T.BDTIPOMOV = " + wCod : std::string()) + ")";
  std::string wFrom = " FROM TMP_TBAIXAPARC TMPB INNER JOIN " + prTabela +
                      " B ON (B.BDCODEMP = TMPB.BDCODEMP AND B.BDCHAVE = TMPB.BDCHAVE AND B.BDORDEMPAR = "
                      "TMPB.BDORDEMPAR)";
  // Paid amount of each installment (settlements of kind 1 only).
  wFrom += " LEFT JOIN (SELECT G.BDCODEMP, G.BDCHAVE, G.BDORDEMPAR, SUM(G.BDVALORPGTOPAR) AS PAGO FROM " +
           t.Pagamento + " G WHERE G.BDCODTIPOBAIXA = 1 AND " + wNaRun +
           " GROUP BY G.BDCODEMP, G.BDCHAVE, G.BDORDEMPAR) PGGERAL ON (PGGERAL.BDCODEMP = B.BDCODEMP AND "
           "PGGERAL.BDCHAVE = B.BDCHAVE AND PGGERAL.BDORDEMPAR = B.BDORDEMPAR)";
  // The left join yields NULL when nothing was paid, and NULL would wipe out the whole
  // subtraction, so it is read as 0.
  std::string wPago = "COALESCE(PGGERAL.PAGO, 0)";
  if (wBens) {
    const std::string wAtvm = wServico ? ", G.BDCODATVM" : "";
    // Payments are grouped by the same columns that tell the base rows apart. IS NOT DISTINCT FROM
    // lets two NULLs match; with a plain equals sign, a payment whose nature is NULL would miss
    // its base row and that row's balance would come out too high.
    wFrom += " LEFT JOIN (SELECT G.BDCODEMP, G.BDCHAVE, G.BDORDEMPAR, G.BDCODBASESN, G.BDCODNAT" + wAtvm +
             ", SUM(G.BDVALORPGTOPAR) AS PAGO FROM " + t.Pagamento + " G WHERE G.BDCODTIPOBAIXA = 1 AND " + wNaRun +
             " GROUP BY G.BDCODEMP, G.BDCHAVE, G.BDORDEMPAR, G.BDCODBASESN, G.BDCODNAT" + wAtvm +
             ") PG ON (PG.BDCODEMP = B.BDCODEMP AND PG.BDCHAVE = B.BDCHAVE AND PG.BDORDEMPAR = B.BDORDEMPAR AND "
             "PG.BDCODBASESN IS NOT DISTINCT FROM B.BDCODBASESN AND PG.BDCODNAT IS NOT DISTINCT FROM B.BDCODNAT" +
             (wServico ? std::string(" AND PG.BDCODATVM IS NOT DISTINCT FROM B.BDCODATVM") : std::string()) + ")";
    wPago = "COALESCE(PG.PAGO, 0)";
  }
  // PGPARC feeds the formulas for additional amounts. The fast mode of the base-split kinds does
  // not use those formulas, so the join is dropped there and a literal 0 stands in its place.
  const bool wPgParc = !wBens || !prRapido;
  if (wPgParc) {
    wFrom += " LEFT JOIN (SELECT G.BDCODEMP, SUM(G.BDVALORPGTOPAR) AS PAGOPARC FROM " + t.Pagamento + " G INNER JOIN " +
             t.Parcela +
             " P ON (P.BDCODEMP = G.BDCODEMP AND P.BDCHAVE = G.BDCHAVE AND P.BDORDEMPAR = G.BDORDEMPAR) WHERE "
             "G.BDCODTIPOBAIXA = 1 AND G.BDVALORPGTOPAR < P.BDVALORPAR AND " +
             wNaRun + " GROUP BY G.BDCODEMP) PGPARC ON (PGPARC.BDCODEMP = TMPB.BDCODEMP)";
  }
  const std::string wPgParcValor = wPgParc ? "COALESCE(PGPARC.PAGOPARC, 0)" : "0";
  // Each balance row is repeated for each additional amount: 3 base rows and 2 amounts give 6
  // rows. An empty amounts table would leave no rows at all.
  if (prAdicionais) wFrom += " CROSS JOIN TMP_TBAIXAPARC_VALORESADD VA";
  // Collective runs get these two maxima in SelectGuiasParaBaixa, around the whole union, because
  // a maximum taken per kind would name several last installments.
  const bool wMaximos = prAdicionais && !prColetiva && !prRapido;
  if (wMaximos) {
    // The last installment of the run still open (unpaid or paid only partly by kind-1 settlements).
    const std::string wAberta =
        "FROM TMP_TBAIXAPARC T INNER JOIN " + t.Parcela +
        " P ON (P.BDCODEMP = T.BDCODEMP AND P.BDCHAVE = T.BDCHAVE AND P.BDORDEMPAR = T.BDORDEMPAR) WHERE "
        "COALESCE((SELECT SUM(G.BDVALORPGTOPAR) FROM " + t.Pagamento +
        " G WHERE G.BDCODEMP = P.BDCODEMP AND G.BDCHAVE = P.BDCHAVE AND G.BDORDEMPAR = P.BDORDEMPAR AND "
        "G.BDCODTIPOBAIXA = 1), 0) < P.BDVALORPAR";
    wFrom += " CROSS JOIN (SELECT MAX(T.BDCHAVE) AS BDCHAVEMAX " + wAberta + ") MX";
    // The highest installment number is looked up inside the highest key only. With open
    // installments 7/3 and 9/1 the result is 9 and 1, not 9 and 3.
    wFrom += " CROSS JOIN (SELECT MAX(T.BDORDEMPAR) AS BDORDEMPARMAX " + wAberta +
             " AND T.BDCHAVE = (SELECT MAX(T.BDCHAVE) " + wAberta + ")) MXO";
  }
  // Balance of the row.
  std::string wSaldo;
  if (wBens) {
    // Worked example: a base of 300 in a base total of 1000, on an installment of 500, owes 300 *
    // 500 / 1000 = 150, from which the amount already paid on that base is then taken.
    const std::string wBase = "COALESCE(B.BDVLRBASE, B.BDVLRCONTAB)";
    // The base's share of the installment; an entry without notes value, installment value or base
    // total takes the whole installment (nothing to divide by).
    const std::string wParte = "IIF(B.BDVALORPAR <= 0 OR B.BDVALORNOTA <= 0 OR COALESCE(B.BDVLRCONTABTOTAL, 0) = 0, "
                               "B.BDVALORPAR, CAST(" + wBase +
                               " AS DOUBLE PRECISION) * B.BDVALORPAR / B.BDVLRCONTABTOTAL)";
    wSaldo = wParte + " - " + wPago;
    if (prAdicionais && !prRapido) {
      // The additional amount as a fraction of the run total that SelectGuiasParaBaixa stored in
      // BDVALORTOTAL. For an installment with no payment, the company's partial payments leave the
      // divisor first: 50 over 1000 - 200 gives 0.0625. A zero divisor becomes NULL through NULLIF
      // and then 1 through COALESCE.
      const std::string wRazao =
          "COALESCE(ROUND(CAST(VA.BDVALOR AS DOUBLE PRECISION) / NULLIF(VA.BDVALORTOTAL - IIF(COALESCE(PGGERAL.PAGO, "
          "0) > 0, 0, " + wPgParcValor + "), 0), 4), 1)";
      // Example for an unpaid installment: base 300, ratio 0.05, installment 500 and base total
      // 1000 give 300 * 0.05 * 0.5 = 7.50.
      const std::string wOutro = "(" + wBase + " - IIF(COALESCE(PGGERAL.PAGO, 0) > 0, PGGERAL.PAGO, 0)) * " + wRazao +
                                 " * IIF(COALESCE(B.BDVLRCONTABTOTAL, 0) = 0, 1, CAST(B.BDVALORPAR AS DOUBLE "
                                 "PRECISION) / B.BDVLRCONTABTOTAL) - " + wPago;
      // Amount rows of kind 1 carry the plain balance; rows of the other kinds carry the share of
      // their additional amount.
      wSaldo = "IIF(VA.BDCODTIPOBAIXA = 1, " + wSaldo + ", " + wOutro + ")";
    }
    wSaldo = Trunca2(wSaldo);
    bool wExtrato = false;
    // Climbs the owner chain looking for the form by its name, so renaming that form would
    // silently switch this branch off. Under it, a row whose base total is used up by payments
    // returns -1 instead of a balance. The wrapping comes after the truncation, which keeps the
    // marker exactly -1.
    for (TComponent* o = Owner(); o; o = o->Owner())
      if (o->Name() == "frConsultaImportacaoExtratoBancario") wExtrato = true;
    if (wExtrato) wSaldo = "IIF(COALESCE(B.BDVLRCONTABTOTAL, 0) - " + wPago + " > 0, " + wSaldo + ", -1)";
  } else {
    wSaldo = "B.BDVALORPAR - " + wPago;
    if (prAdicionais) {
      // Unlike the ratio of the base-split kinds, this one is not rounded to four places; a
      // missing or zero total again gives 1.
      const std::string wRazao =
          "COALESCE(CAST(VA.BDVALOR AS DOUBLE PRECISION) / NULLIF(VA.BDVALORTOTAL, 0), 1)";
      wSaldo = "IIF(VA.BDCODTIPOBAIXA = 1, " + wSaldo + ", (B.BDVALORPAR - " + wPgParcValor + ") * " + wRazao + ")";
    }
    wSaldo = Trunca2(wSaldo);
  }
  // UNION ALL pairs columns by position, so in a collective run the tables behind B.* must agree
  // in number, order and type of columns. BDVALORPGTOPAR is the amount paid on the row's own base,
  // while BDVALORTOTAL is the amount paid on the whole installment, or 0 for kinds not split by
  // base.
  std::string wSelect = "SELECT B.*, CAST(" + wPago + " AS NUMERIC(18,4)) AS BDVALORPGTOPAR, CAST(" +
                        (wBens ? std::string("COALESCE(PGGERAL.PAGO, 0)") : std::string("0")) +
                        " AS NUMERIC(18,4)) AS BDVALORTOTAL, " + wSaldo + " AS BDSALDOAPAGAR";
  if (prAdicionais)
    wSelect += ", VA.BDCODTIPOBAIXA, VA.BDCONTA, VA.BDVALOR AS BDVALORADIC, TMPB.BDTIPOMOV";
  if (wMaximos) wSelect += ", MX.BDCHAVEMAX, MXO.BDORDEMPARMAX";
  // The test looks at the whole installment: a base that is fully paid still appears, with a zero
  // balance, while the installment itself is open. The IS NULL half keeps unpaid installments,
  // which the comparison alone would drop.
  std::string wWhere = " WHERE (PGGERAL.PAGO IS NULL OR PGGERAL.PAGO < B.BDVALORPAR)";
  if (prColetiva) wWhere += " AND TMPB.BDTIPOMOV = " + wCod;
  return wSelect + wFrom + wWhere;
}

// The order of steps matters: the work tables are filled, the run total is computed and written to
// the amounts table, and only then is the final command text set, because its ratios read that
// total.
void TMovParPgtoMGR::SelectGuiasParaBaixa(const std::vector<std::string>& prListaQuias, const std::string& prTabela,
                                          const std::string& /*prTabelapgto*/,
                                          const std::vector<TTiposBaixas>* prListaTiposBaixas,
                                          bool prFlagDeixaMaisRapido) {
  using namespace movparpgto_selecao;
  // A failure of the work tables raises here, before anything is shown.
  const std::vector<int> wCodigos = SetDadosTabelasBaixa(prListaQuias, prListaTiposBaixas, prFlagDeixaMaisRapido);
  const bool wAdicionais = prListaTiposBaixas && !prListaTiposBaixas->empty();
  const bool wColetiva = FIsPagamento || FIsRecebimento;
  std::vector<TTipoMovimento> wTipos;
  if (wColetiva)
    wTipos = FIsPagamento ? std::vector<TTipoMovimento>{tmEntradas, tmServicoRecebidos, tmDemDocOpAqui}
                          : std::vector<TTipoMovimento>{tmSaidas, tmServicoEmitidos, tmDemDocOpRec};
  else
    wTipos = {FTIPOMOVIMENTO_MGR};
  // GetTableJoinParcelamento is not given the kind, so the kind is set on the manager beforehand.
  // As a side effect FTIPOMOVIMENTO_MGR ends on the last kind of the list. A table passed by the
  // caller is honoured only in a run of a single kind.
  auto wTabela = [&](TTipoMovimento t) {
    FTIPOMOVIMENTO_MGR = t;
    return !wColetiva && !prTabela.empty() ? prTabela : GetTableJoinParcelamento(0, 0);
  };
  auto wUniao = [&](bool prComAdicionais, const std::vector<TTipoMovimento>& prTipos) {
    std::string w;
    for (TTipoMovimento t : prTipos) {
      if (!w.empty()) w += " UNION ALL ";
      w += GetSqlSaldoBaixa(t, wTabela(t), wColetiva, prComAdicionais, prFlagDeixaMaisRapido);
    }
    return w;
  };
  const int64_t wLinhas = Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_TBAIXAPARC").AsInt64Def();
  if (wLinhas > 0 && wAdicionais) {
    // The run's total balance, without the additional amounts, of the kinds that occurred.
    std::vector<TTipoMovimento> wOcorridos;
    // SetDadosTabelasBaixa reports the codes it found, and kinds absent from that list are left
    // out of the total query. A single-kind run keeps its one kind without this test.
    for (TTipoMovimento t : wTipos)
      if (!wColetiva || std::find(wCodigos.begin(), wCodigos.end(), CodigoTipoMov(t)) != wCodigos.end())
        wOcorridos.push_back(t);
    if (!wOcorridos.empty()) {
      // DISTINCT removes rows repeated by the joins before they are summed. A sum over no rows is
      // NULL and is stored as zero, which the NULLIF guards in the ratios are there to absorb.
      const Variant v = Conexao().ValorSQL("SELECT SUM(S.BDSALDOAPAGAR) FROM (SELECT DISTINCT * FROM (" +
                                           wUniao(false, wOcorridos) + ") U) S");
      const Currency wTotal = v.IsNull() ? Currency() : Currency::Parse(v.AsString());
      // There is no WHERE: each additional amount of the run is measured against the same total.
      // The point is passed as decimal separator because the number goes into SQL text.
      Conexao().ExecSQL("UPDATE TMP_TBAIXAPARC_VALORESADD SET BDVALORTOTAL = " + wTotal.ToString('.'));
    }
  }
  std::string wSql = wUniao(wAdicionais, wTipos);
  // These maxima cover the whole work table across kinds, settled installments included, unlike
  // the ones GetSqlSaldoBaixa builds for a single kind.
  if (wColetiva)
    wSql = "SELECT U.*, MX.BDCHAVEMAX, MXO.BDORDEMPARMAX FROM (" + wSql +
           ") U CROSS JOIN (SELECT MAX(BDCHAVE) AS BDCHAVEMAX FROM TMP_TBAIXAPARC) MX CROSS JOIN (SELECT "
           "MAX(T.BDORDEMPAR) AS BDORDEMPARMAX FROM TMP_TBAIXAPARC T WHERE T.BDCHAVE = (SELECT MAX(BDCHAVE) FROM "
           "TMP_TBAIXAPARC)) MXO";
  // Presumed-profit PIS and COFINS of the balance, for the kinds that post them.
  const TTipoMovimento wUltimo = wTipos.back();
  // Zero columns are the default, so that the dataset has both tax fields even for kinds and runs
  // that do not compute them.
  std::string wLP = ", CAST(0 AS NUMERIC(18,4)) AS BDVLRPISLP, CAST(0 AS NUMERIC(18,4)) AS BDVLRCOFINSLP";
  std::string wJoinLP;
  if (!wColetiva && (wUltimo == tmEntradas || wUltimo == tmSaidas || wUltimo == tmServicoEmitidos ||
                     wUltimo == tmDemDocOpRec)) {
    const TTabelasBaixa t = GetTabelasBaixa(wUltimo, ClassName());
    // Taxes are summed per entry before the join; joining the item rows directly would multiply
    // the installment rows.
    const std::string wImp = wUltimo == tmDemDocOpRec
                                 ? "(SELECT L.BDCODEMP, L.BDCHAVE, SUM(L.BDVLR_PIS) AS PIS, SUM(L.BDVLR_COFINS) AS COFINS "
                                   "FROM OKA_EMP_TMOVDEMAISDOC_F100 L GROUP BY L.BDCODEMP, L.BDCHAVE)"
                                 : "(SELECT L.BDCODEMP, L.BDCHAVE, SUM(L.BDVLRPIS) AS PIS, SUM(L.BDVLRCOFINS) AS COFINS "
                                   "FROM " + t.Itens + " L GROUP BY L.BDCODEMP, L.BDCHAVE)";
    wJoinLP = " LEFT JOIN (SELECT P.BDCODEMP, P.BDCHAVE, SUM(P.BDVALORPAR) AS SOMAPAR FROM " + t.Parcela +
              " P GROUP BY P.BDCODEMP, P.BDCHAVE) P ON (P.BDCODEMP = Q.BDCODEMP AND P.BDCHAVE = Q.BDCHAVE) LEFT JOIN " +
              wImp + " LP ON (LP.BDCODEMP = Q.BDCODEMP AND LP.BDCHAVE = Q.BDCHAVE)";
    // The balance is divided by the sum of all installments of the entry, not just the chosen
    // ones: a balance of 250 in an entry of 1000 takes 0.25 of its PIS, so 6.50 gives 1.625. An
    // entry without tax rows, or with a zero sum, gives 0.
    auto wParte = [](const char* prImposto) {
      return std::string("CAST(COALESCE(ROUND(CAST(Q.BDSALDOAPAGAR AS DOUBLE PRECISION) / NULLIF(P.SOMAPAR, 0), 6) * "
                         "LP.") + prImposto + ", 0) AS NUMERIC(18,4))";
    };
    wLP = ", " + wParte("PIS") + " AS BDVLRPISLP, " + wParte("COFINS") + " AS BDVLRCOFINSLP";
  }
  std::string wOrdem = wColetiva || EhBens(wUltimo) ? " ORDER BY Q.BDCODEMP, Q.BDCHAVE, Q.BDORDEMPAR, Q.BDCONTABILIZA, "
                                                      "Q.BDSALDOAPAGAR"
                                                    : " ORDER BY Q.BDCODEMP, Q.BDCHAVE, Q.BDORDEMPAR";
  CommandText("SELECT Q.*" + wLP + " FROM (SELECT DISTINCT * FROM (" + wSql + ") D) Q" + wJoinLP + wOrdem);
}

}  // namespace escrita
