// Settlements saved through a settlement run and then re-accounted: each settlement is one
// accounting transaction either way, the re-accounting writes the same postings in the same books
// (a partnership's included) and running it again leaves one set; another company's settlements
// of the same period are not touched.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"

using namespace escrita;

namespace baixa_recontabiliza_transacao_test {

// Companies 1 and 2 with plan 7 (chart 3): the sale's nature 5102 credits 3100 on settlement, the
// bank list 50 debits 1100. Company 1's outgoing entry 80 and company 2's entry 90 each have one
// item of 5102 and two installments of 500.00. With prSCP the item of entry 80 belongs to the
// partnership 3 of company 1, kept in the books of company 8 (until prFimSCP, when given).
void Base_BRX(TConexaoBanco& c, bool prSCP, const char* prFimSCP) {
  for (const char* s : {
           "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')",
           "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Empresa 2')",
           "INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (8, 'SCP da empresa 1')",
           "INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202601)",
           "INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (2, 202601)",
           "INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202601, 7)",
           "INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (2, 202601, 7)",
           "INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDCODPLAPADRAO, BDCODHIST) VALUES (7, 3, 4)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (1, 7, 'NATPLAN(5102)', 'TRUE', 0, 3100)",
           "INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDATIVA, BDCONTADEBPGTO, "
           "BDCONTACREDPGTO) VALUES (50, 7, 'BANCO', 'TRUE', 1100, 1100)",
           // re-accounted under the same plan: the bank list stays itself
           "INSERT INTO TINTCONF_CONTAS_ONLINE_TROCA (BDCODPLANOORIGEM, BDCHAVECONFORIGEM, BDDATAINICIO, "
           "BDCODPLANODESTINO, BDCHAVECONFDESTINO) VALUES (7, 50, DATE '2026-01-01', 7, 50)",
       })
    c.ExecSQL(s);
  if (prSCP)
    c.ExecSQL(std::string("INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP, BDDATAFINAL) VALUES "
                          "(1, 3, 202601, 8, ") + (prFimSCP ? std::string("DATE '") + prFimSCP + "'" : "NULL") + ")");
  for (const int wEmp : {1, 2}) {
    const std::string e = std::to_string(wEmp), k = wEmp == 1 ? "80" : "90";
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDDATAEMISSAO) VALUES (" + e + ", " + k +
              ", '" + k + "', DATE '2026-01-05')");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP, "
              "BDREFSOC) VALUES (" + e + ", " + k + ", 1, '5102', 1000, " +
              (prSCP && wEmp == 1 ? "3, 202601" : "NULL, NULL") + ")");
    for (const char* o : {"1", "2"})
      c.ExecSQL("INSERT INTO OKA_EMP_TMOVSAIPAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDVALORPAR) VALUES (" + e +
                ", " + k + ", " + o + ", " + o + ", 500)");
  }
}

// The settlement run's selection: both installments of the company's entry, open and whole, with
// the bank list 50 chosen on the screen.
std::string Selecao_BRX(int prEmpresa) {
  const std::string e = std::to_string(prEmpresa), k = prEmpresa == 1 ? "80" : "90";
  std::string w;
  for (const char* o : {"1", "2"}) {
    if (!w.empty()) w += " UNION ALL ";
    w += "SELECT " + e + " AS BDCODEMP, " + k + " AS BDCHAVE, " + o +
         " AS BDORDEMPAR, 1 AS BDTIPOMOV, CAST(500 AS NUMERIC(18,4)) AS BDVALORPAR, CAST(0 AS NUMERIC(18,4)) AS "
         "BDVALORTOTAL, CAST(500 AS NUMERIC(18,4)) AS BDSALDOAPAGAR, 1 AS BDNUMBASES, CAST('TRUE' AS VARCHAR(5)) AS "
         "BDCONTABILIZA, CAST(1000 AS NUMERIC(18,4)) AS BDVALORNOTA, CAST(1000 AS NUMERIC(18,4)) AS BDVLRCONTAB, "
         "5102 AS BDCODNAT, CAST('2026-01-10' AS DATE) AS BDDATAVENCTOPAR, 1 AS BDCODTIPOBAIXA, 50 AS BDCONTA, "
         "CAST('" + k + "' AS VARCHAR(20)) AS BDNUMDOCINI FROM RDB$DATABASE";
  }
  return "SELECT * FROM (" + w + ") ORDER BY 2, 3";
}

// Settles every selected installment as the settlement screen does, one save per row.
void Baixa_BRX(TConexaoBanco& c, int prEmpresa, TInconsistencias_KVT& prLista) {
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  w->SetConexao(&c);
  w->CommandText(Selecao_BRX(prEmpresa));
  w->SetDadosTelaBaixa(7, 50, EncodeDate(2026, 1, 15));
  w->SetInconsistencias(&prLista);
  for (w->First(); !w->Eof(); w->Next()) ASSERT_TRUE(w->LancaBaixaParcelaAtual(1, false, false, false));
}

// The postings of a company's books (those above key prAcimaDe) grouped by accounting
// transaction: each transaction is the sorted list of its postings "debit/credit/value/date" (with
// prDetalhes also "/document|history plan|history|complement|participants"), the transactions in
// sorted order.
std::vector<std::vector<std::string>> Transacoes_BRX(TConexaoBanco& c, int prEmpresa, int64_t prAcimaDe = 0,
                                                     bool prDetalhes = false) {
  std::map<std::string, std::vector<std::string>> wPorTransacao;
  for (const auto& r : c.ConsultaSQL("SELECT COALESCE(BDTRANSACAO, 0), COALESCE(BDDEBITO, 0), COALESCE(BDCREDITO, 0), "
                                     "BDVALOR, BDDATA, COALESCE(BDDCTO, '') || '|' || COALESCE(BDCODHIST, 0) || '|' || "
                                     "COALESCE(BDCODTPHI, 0) || '|' || COALESCE(BDCOMPL, '') || '|' || "
                                     "COALESCE(BDCODTERCEIROD, 0) || '|' || COALESCE(BDCODTERCEIROC, 0) "
                                     "FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = " +
                                     std::to_string(prEmpresa) + " AND BDCHAVE > " + std::to_string(prAcimaDe)))
    wPorTransacao[r[0].AsString()].push_back(r[1].AsString() + "/" + r[2].AsString() + "/" +
                                             Currency::Parse(r[3].AsString()).ToFixed(2, '.') + "/" +
                                             FormatDateTime("yyyy-mm-dd", r[4].AsDateTime()) +
                                             (prDetalhes ? "/" + r[5].AsString() : std::string()));
  std::vector<std::vector<std::string>> w;
  for (auto& [t, l] : wPorTransacao) {
    std::sort(l.begin(), l.end());
    w.push_back(l);
  }
  std::sort(w.begin(), w.end());
  return w;
}

// Re-accounts company 1's January as the period re-accounting does, with the outgoing settlement
// manager.
bool Recontabiliza_BRX(TConexaoBanco& c, TInconsistencias_KVT& prLista) {
  TComponent wDono(nullptr);
  auto* m = TMovParPgtoSaiMGR::CreateMgr(&wDono, false);
  m->SetConexao(&c);
  TProcessoRecontabilizacaoMGR p(&wDono, &c);
  p.AddDAO(m, [m](TDateTime d1, TDateTime d2, int prPlano, int prEmpresa) {
    return m->GetScriptDeleteIntermediarios(d1, d2, prPlano, prEmpresa);
  });
  return p.Executa(1, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 7, &prLista);
}

std::string Mensagens_BRX(TInconsistencias_KVT& l) {
  std::string w;
  for (int i = 0; i < l.Count(); ++i) w += l.Items(i).FMensagem + "\n";
  return w;
}

}  // namespace baixa_recontabiliza_transacao_test

using namespace baixa_recontabiliza_transacao_test;

TEST(BaixaRecontabilizaTransacao, EachSettlementIsOneTransactionOnSaveAndOnEveryReaccounting) {
  struct TCaso {
    const char* Nome;
    bool SCP;
    const char* FimSCP;
    int Livros;  // the books company 1's settlements are posted in
  };
  const TCaso wCasos[] = {
      {"empresa", false, nullptr, 1},
      {"SCP", true, nullptr, 8},
      {"SCP encerrada antes do pagamento", true, "2026-01-14", 1},
      {"SCP em vigor no pagamento", true, "2026-01-15", 8},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    auto& c = wBanco.Conexao();
    Base_BRX(c, k.SCP, k.FimSCP);
    TInconsistencias_KVT wLista(nullptr);
    Baixa_BRX(c, 1, wLista);
    Baixa_BRX(c, 2, wLista);
    ASSERT_EQ(wLista.CountErros(), 0) << Mensagens_BRX(wLista);
    const int wLivros = k.Livros;
    const int wOutrosLivros = wLivros == 1 ? 8 : 1;

    // Saved: two settlements, each its own transaction of the nature's credit and the bank's debit,
    // in the books the entry's item is kept in; nothing in the other books.
    const std::vector<std::vector<std::string>> wEsperado = {
        {"0/3100/500.00/2026-01-15", "1100/0/500.00/2026-01-15"},
        {"0/3100/500.00/2026-01-15", "1100/0/500.00/2026-01-15"}};
    ASSERT_EQ(Transacoes_BRX(c, wLivros), wEsperado);
    EXPECT_TRUE(Transacoes_BRX(c, wOutrosLivros).empty());
    const auto wSalvas = Transacoes_BRX(c, wLivros, 0, true);
    const auto wOutraEmpresa = Transacoes_BRX(c, 2, 0, true);
    EXPECT_EQ(Transacoes_BRX(c, 2), wEsperado);
    EXPECT_TRUE(teste::LivrosConferem(c));

    // Re-accounted twice: each run posts the same postings in the same books, one transaction per
    // settlement, and leaves one set.
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE(wVez);
      const int64_t wUltima = c.ValorSQL("SELECT MAX(BDCHAVE) FROM QNAB_EMPRESAS_TLAN").AsInt64Def();
      TInconsistencias_KVT wRec(nullptr);
      EXPECT_TRUE(Recontabiliza_BRX(c, wRec)) << Mensagens_BRX(wRec);
      EXPECT_EQ(Transacoes_BRX(c, wLivros, wUltima, true), wSalvas);
      EXPECT_EQ(Transacoes_BRX(c, wLivros, 0, true), wSalvas);
      EXPECT_TRUE(Transacoes_BRX(c, wOutrosLivros).empty());
      EXPECT_EQ(Transacoes_BRX(c, 2, 0, true), wOutraEmpresa);
      EXPECT_TRUE(teste::LivrosConferem(c));
      // No transaction number is shared by two companies' books or two settlements.
      EXPECT_EQ(c.ValorSQL("SELECT COUNT(DISTINCT BDTRANSACAO) FROM QNAB_EMPRESAS_TLAN").AsInt64Def(), 4);
    }
  }
}
