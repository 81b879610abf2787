// The keys SPED documents are staged under: a file of entries (flushed to the session between
// documents) and exits, run as the host runs it into two companies one after the other (the second
// run starts where the server's keys of the first ended) and again into the first. Each staged
// entry and exit is staged under the key it is stored under, so the confirm has nothing to move;
// when another run takes keys of the same tables between the staging and the confirm, the run's
// documents still take keys of their own, distinct from the other run's, each document once with
// its rows. The rows each company stores, named by document, are the same whatever keys they took;
// ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ChavesEncenadasSpedTest_ {

std::string Valor(int prCentavos) {
  return std::to_string(prCentavos / 100) + "," + (prCentavos % 100 < 10 ? "0" : "") + std::to_string(prCentavos % 100);
}

// A C100 of a note of operation prOper (0 entry, 1 exit), its C170 lines (value, CFOP) and C190 lines.
void Nota(std::vector<std::string>& l, const std::string& prOper, int prNum, const std::vector<std::pair<int, const char*>>& prItens) {
  int wTotal = 0;
  for (const auto& [v, c] : prItens) wTotal += v;
  std::string n = std::to_string(prNum);
  const std::string wChave = teste::ComDigitoChave("3524031122233300018155001" + std::string(9 - n.size(), '0') + n + "100000000");
  l.push_back(teste::LinhaSpedTeste({"C100", prOper, prOper == "0" ? "1" : "0", "F1", "55", "00", "1", n, wChave,
                                     "05032024", "06032024", Valor(wTotal), "0", "0", "0", Valor(wTotal), "0", "0", "0",
                                     "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  int wItem = 0;
  for (const auto& [v, c] : prItens) {
    std::vector<std::string> f(38);
    f[0] = "C170";
    f[1] = std::to_string(++wItem);
    f[2] = "P1";
    f[3] = "ITEM";
    f[4] = "1";
    f[5] = "UN";
    f[6] = Valor(v);
    f[7] = "0";
    f[8] = "0";
    f[9] = "000";
    f[10] = c;
    f[12] = Valor(v);
    f[13] = "18,00";
    f[14] = Valor(v * 18 / 100);
    l.push_back(teste::LinhaSpedTeste(f));
  }
  for (const auto& [v, c] : prItens)
    l.push_back(teste::LinhaSpedTeste({"C190", "000", c, "18,00", Valor(v), Valor(v), Valor(v * 18 / 100), "0", "0", "0",
                                       "0", ""}));
}

// The file of March 2024 of the company of prCNPJ: prEntradas entries of two lines each (numbered
// from prPrimeira) with an exit after every second one.
std::vector<std::string> Arquivo(const std::string& prCNPJ, int prPrimeira, int prEntradas) {
  std::vector<std::string> l = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                "|0001|0|",
                                "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                "|0190|UN|UNIDADE|",
                                "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
                                "|0990|6|",
                                "|C001|0|"};
  const size_t wInicioC = l.size() - 1;
  for (int n = prPrimeira; n < prPrimeira + prEntradas; ++n) {
    Nota(l, "0", n, {{10000 + n * 37, "1102"}, {4000 + n * 11, "1403"}});
    if (n % 2 == 0) Nota(l, "1", 800 + n, {{6000 + n * 13, "5102"}});
  }
  l.push_back("|C990|" + std::to_string(l.size() - wInicioC + 1) + "|");
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

const char* const cCNPJ[] = {"", "12345678000195", "", "", "98765432000198"};
// The documents of the first file of a company (Arquivo(_, 1, 5)) are those numbered below this.
constexpr int cPrimeiroArquivo = 100;

class ChavesEncenadasSped : public teste::TExecucaoSpedTeste {
protected:
  ChavesEncenadasSped() : TExecucaoSpedTeste("sped-chaves-encenadas") {}

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    teste::FornecedorSpedTeste(Con());
    teste::NaturezasSpedTeste(Con(), {1102000, 1403000, 5102000});
  }

  TImportacaoSpedMGR* FImportador = nullptr;
  // Per header table, document number -> the key it was staged under when the review opened.
  std::map<std::string, std::map<std::string, int>> FEncenadas;
  // What runs when the review opens, after the staged keys are read (another run taking keys).
  std::function<void()> FNaRevisao;

  void AntesDaRevisao() override {
    if (!FImportador) return;
    for (TDAOFactory* d : {static_cast<TDAOFactory*>(FImportador->FLancamentoEntradaDAO),
                           static_cast<TDAOFactory*>(FImportador->FLancamentoSaidaDAO)}) {
      if (!d || !d->GetHugeFileForTpIntegracao() || d->GetSessaoImp() <= 0) continue;
      // The rows flushed to the session, then the packet still in memory (the review's check sends it
      // to the session under the keys it holds).
      const std::string t = d->ClassNameIs("TLancamentoEntradaMGR") ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
      for (const auto& r : Con().ConsultaSQL("SELECT TRIM(BDNUMDOCINI), BDCHAVE FROM TMP_" + t + "_TEMP WHERE BDSESSAO = " +
                                             std::to_string(d->GetSessaoImp())))
        FEncenadas[t][r[0].AsString()] = r[1].AsInteger();
      for (d->First(); !d->Eof(); d->Next())
        FEncenadas[t][Trim(d->FieldByName("BDNUMDOCINI").AsString())] = d->CampoInteiro("BDCHAVE");
    }
    if (FNaRevisao) FNaRevisao();
  }

  // An attended run of the file of company prEmp with the entries flushed to the session in packets
  // of two.
  void Executa(int prEmp, int prPrimeira, int prEntradas) {
    FEncenadas.clear();
    auto w = ImportadorMarco(prEmp, Grava(Arquivo(cCNPJ[prEmp], prPrimeira, prEntradas)));
    w->SetPacoteEntradas(2);
    FImportador = w.get();
    teste::ExecutaSpedAssistida(*w);
    FImportador = nullptr;
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  }

  // Document number -> stored key of company prEmp's documents of table prTabela.
  std::map<std::string, int> Guardadas(int prEmp, const std::string& prTabela) {
    std::map<std::string, int> r;
    for (const auto& l : Con().ConsultaSQL("SELECT TRIM(BDNUMDOCINI), BDCHAVE FROM " + prTabela + " WHERE BDCODEMP = " +
                                           std::to_string(prEmp)))
      r[l[0].AsString()] = l[1].AsInteger();
    return r;
  }

  // Every stored row of company prEmp's entries and exits of the documents numbered below prAte or
  // from 800 to 800 + prAte (the file of Arquivo(_, 1, n) for n below prAte), with their items and
  // analytic rows, named by document (never by key).
  std::vector<std::string> LinhasDocumentos(int prEmp, int prAte) {
    const std::string e = std::to_string(prEmp), a = std::to_string(prAte);
    const std::string wDoc = " AND (CAST(H.BDNUMDOCINI AS INTEGER) < " + a +
                             " OR CAST(H.BDNUMDOCINI AS INTEGER) BETWEEN 800 AND 800 + " + a + ")";
    std::vector<std::string> r;
    for (const char* k : {"ENT", "SAI"}) {
      const std::string H = std::string("OKA_EMP_TMOV") + k;
      const std::string wDe =
          " T JOIN " + H + " H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " + e + wDoc;
      for (const std::string& q :
           {"SELECT '" + H + "', TRIM(H.BDNUMDOCINI), COUNT(*), CAST(SUM(H.BDVALORNOTA) AS NUMERIC(18,2)) FROM " + H +
                " H WHERE H.BDCODEMP = " + e + wDoc + " GROUP BY 2 ORDER BY 2",
            "SELECT 'ITEM', TRIM(H.BDNUMDOCINI), T.BDORDEM, T.BDCODNAT, CAST(T.BDVLRCONTAB AS NUMERIC(18,2)), "
            "CAST(T.BDVLRICMS AS NUMERIC(18,2)) FROM " + H + "ITENS" + wDe + " ORDER BY 2, 3",
            "SELECT 'C190', TRIM(H.BDNUMDOCINI), T.BDCODNAT, CAST(T.BDVLROPER AS NUMERIC(18,2)) FROM OKA_EMP_TC190" +
                std::string(k) + wDe + " ORDER BY 2, 3"})
        for (const std::string& l : Linhas(q)) r.push_back(l);
    }
    return r;
  }

  // After a run of company prEmp: every document staged and stored once, each under the key it was
  // staged under when prMesmas; nothing left staged; the books and trees check.
  void ConfereRun(int prEmp, bool prMesmas) {
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI"}) {
      SCOPED_TRACE(t);
      const auto& wEncenadas = FEncenadas[t];
      EXPECT_FALSE(wEncenadas.empty());
      std::map<std::string, int> wGuardadas;
      for (const auto& [d, k] : Guardadas(prEmp, t))
        if (wEncenadas.count(d)) wGuardadas[d] = k;
      if (prMesmas) {
        EXPECT_EQ(wGuardadas, wEncenadas);
      } else {
        EXPECT_EQ(wGuardadas.size(), wEncenadas.size());
      }
      EXPECT_EQ(Con().ValorSQL(std::string("SELECT COUNT(*) FROM TMP_") + t + "_TEMP").AsInteger(), 0);
    }
    ConfereLivros();
  }
};

TEST_F(ChavesEncenadasSped, DocumentsAreStagedUnderTheKeysTheyAreStoredUnderRunAfterRun) {
  // Company 1, then company 4 after it (the server's keys went on), then company 1 again with
  // other documents: every run finds its staged keys already final.
  struct TRun {
    int Emp, Primeira;
  };
  for (const TRun& r : {TRun{1, 1}, TRun{4, 1}, TRun{1, 101}}) {
    SCOPED_TRACE("company " + std::to_string(r.Emp) + " from " + std::to_string(r.Primeira));
    Executa(r.Emp, r.Primeira, 5);
    ConfereRun(r.Emp, true);
  }
  // The same file stored the same rows in both companies; the second file of company 1 left the
  // first one's documents as they were.
  EXPECT_EQ(LinhasDocumentos(4, cPrimeiroArquivo), LinhasDocumentos(1, cPrimeiroArquivo));
  EXPECT_EQ(Guardadas(1, "OKA_EMP_TMOVENT").size(), 10u);
}

TEST_F(ChavesEncenadasSped, AnotherRunTakingKeysBeforeTheConfirmLeavesEachRunItsOwnKeys) {
  Executa(1, 1, 5);
  ConfereRun(1, true);
  // While company 4's run is under review, another run's confirm takes blocks of both tables (for
  // company 1): the keys company 4's documents were staged under are now that run's.
  std::map<std::string, std::pair<int, int>> wOutra;
  FNaRevisao = [&] {
    const int e = TLancamentoEntradaMGR::GetChaveLancamento(1, 0, 3), s = TLancamentoSaidaMGR::GetChaveLancamento(1, 0, 2);
    wOutra["OKA_EMP_TMOVENT"] = {e - 2, e};
    wOutra["OKA_EMP_TMOVSAI"] = {s - 1, s};
    FNaRevisao = nullptr;
  };
  Executa(4, 1, 5);
  ConfereRun(4, false);
  for (const auto& [t, b] : wOutra) {
    SCOPED_TRACE(t);
    ASSERT_FALSE(FEncenadas[t].empty());
    for (const auto& [d, k] : Guardadas(4, t)) {
      EXPECT_TRUE(k < b.first || k > b.second) << d << " stored under " << k << ", a key of the other run";
      EXPECT_GT(k, 0) << d;
    }
  }
  // Moved to keys of their own, the documents kept every row.
  EXPECT_EQ(LinhasDocumentos(4, cPrimeiroArquivo), LinhasDocumentos(1, cPrimeiroArquivo));
}

}  // namespace ChavesEncenadasSpedTest_
