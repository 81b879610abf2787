// Goods documents of a SPED file read through the importer and confirmed through the review without
// a screen: which C100 lines become entries and exits, with which dates, values and key, their C100
// complement rows (and C101 totals), a document skipped with its children, a second run that finds
// the stored keys, and another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedC100Test_ {

// A C100 line: side, participant, model, situation, series, number, access key, issue and entry
// dates, total, payment indicator, then the amounts of fields 14 to 29 by number.
std::string C100(const std::string& prOper, const std::string& prPart, const std::string& prModelo,
                 const std::string& prSit, const std::string& prNum, const std::string& prChave,
                 const std::string& prData, const std::string& prTotal, const std::string& prPgto,
                 const std::map<int, std::string>& prValores = {}) {
  std::vector<std::string> f(30);
  f[1] = "C100";
  f[2] = prOper;
  f[3] = prOper == "1" ? "0" : "1";
  f[4] = prPart;
  f[5] = prModelo;
  f[6] = prSit;
  f[7] = "1";
  f[8] = prNum;
  f[9] = prChave;
  f[10] = prData;
  f[11] = prData;
  f[12] = prTotal;
  f[13] = prPgto;
  f[16] = prTotal;
  for (const auto& [i, v] : prValores) f[i] = v;
  std::string l;
  for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
  return l + "|";
}

std::string Chave(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

std::vector<std::string> Arquivo(const std::string& prCNPJ) {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0990|3|",
          "|C001|0|",
          // Extemporaneous entry dated before the period, freight and PIS on its complement row.
          C100("0", "F1", "55", "01", "10", Chave(10), "05022024", "100,00", "0", {{18, "7,50"}, {17, "1"}, {26, "1,65"}}),
          // Extemporaneous exit ("07") before the period.
          C100("1", "F1", "55", "07", "20", Chave(20), "10022024", "50,00", "1", {{18, "5,00"}}),
          // Cancelled exit outside the period.
          C100("1", "F1", "55", "02", "21", Chave(21), "10012024", "0", "0"),
          // Consumer note with payment indicator 9 and its DIFAL totals.
          C100("1", "F1", "65", "00", "22", Chave(22), "15032024", "80,00", "9", {{14, "2,00"}}),
          "|C101|1,10|3,30|0,00|",
          // Entry outside the period: skipped, and its C101 with it.
          C100("0", "F1", "55", "00", "11", Chave(11), "10022024", "40,00", "0"),
          "|C101|9,00|9,00|9,00|",
          // Exit without access key.
          C100("1", "F1", "01", "00", "123", "", "16032024", "30,00", "0"),
          "|C990|12|",
          "|9999|17|"};
}

class ImportacaoSpedC100 : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedC100() : TExecucaoSpedTeste("sped-c100") {}

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), false);
    teste::FornecedorSpedTeste(Con());
  }

  // An attended run of March 2024 with every option on; the review confirms without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                      FCaixas);
  }

  // Stored rows of a company, one text per document, ordered by number.
  std::vector<std::string> Entradas(int prEmp) {
    return Linhas("SELECT E.BDNUMDOCINI, CAST(E.BDDATAEMISSAO AS VARCHAR(10)), CAST(E.BDDATAENTRADAENT AS VARCHAR(10)), "
                  "E.BDCODSITNF, E.BDCONDPGTO, E.BDCODTER, CAST(C.BDVLRFRETE AS NUMERIC(18,2)), C.BDINDFRETE, "
                  "CAST(C.BDVLRTOTPIS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENT E LEFT JOIN OKA_EMP_TC100ENT C ON "
                  "C.BDCODEMP = E.BDCODEMP AND C.BDCHAVE = E.BDCHAVE WHERE E.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1");
  }
  std::vector<std::string> Saidas(int prEmp) {
    return Linhas("SELECT S.BDNUMDOCINI, CAST(S.BDDATAEMISSAO AS VARCHAR(10)), CAST(S.BDDATASAIDA AS VARCHAR(10)), "
                  "S.BDCODSITNF, S.BDCONDPGTO, CAST(S.BDVALORNOTA AS NUMERIC(18,2)), CAST(C.BDVLRICMS_UF_DEST AS "
                  "NUMERIC(18,2)), CAST(C.BDVLR_FCP_UF_DEST AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSAI S LEFT JOIN "
                  "OKA_EMP_TC100SAI C ON C.BDCODEMP = S.BDCODEMP AND C.BDCHAVE = S.BDCHAVE WHERE S.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY CAST(S.BDNUMDOCINI AS INTEGER)");
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

TEST_F(ImportacaoSpedC100, DocumentsOfTheFileBecomeEntriesAndExitsByTheirDatesAndSituations) {
  // Freight indicator 1 is kept in the module's code of the 2018 layout (10). An exit without C101
  // has 0 interstate shares, as its note by XML.
  const std::vector<std::string> wEntradas = {"10|2024-02-05|2024-03-31|1|0|45|7,5|10|1,65"};
  const std::vector<std::string> wSaidas = {"20|2024-03-31|2024-03-31|7|1|null|0|0",
                                            "21|2024-01-10|2024-01-10|2|0|null|0|0",
                                            "22|2024-03-15|2024-03-15|0|2|80|3,3|1,1",
                                            "123|2024-03-16|2024-03-16|0|0|null|0|0"};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz", 1, "12345678000195"}, {"outra empresa", 4, "98765432000198"}}) {
    auto w = Importador(c.FEmpresa, Grava(Arquivo(c.FCNPJ)));
    TImportacaoSpedMGR* i = w.get();
    std::vector<std::string> wChaves;
    w->SetHandlerRegistro("C100", [i, &wChaves] {
      i->SetDadosC100();
      if (i->DocumentoImportado()) wChaves.push_back(i->FLancamentoEntSaiFields->FChaveSped);
    });
    w->Execute();
    EXPECT_EQ(Entradas(c.FEmpresa), wEntradas) << c.FNome;
    EXPECT_EQ(Saidas(c.FEmpresa), wSaidas) << c.FNome;
    ASSERT_EQ(wChaves.size(), 5u) << c.FNome;
    EXPECT_EQ(wChaves[0], "DFE=" + Chave(10));
    EXPECT_EQ(wChaves[4], "NOTA=#SAI#01#1#123#16032024#");
    EXPECT_TRUE(FRetidas.empty()) << FRetidas.front();
    ConfereLivros();
  }
  // The other company's run left the first one's rows as they were.
  EXPECT_EQ(Entradas(1), wEntradas);
  EXPECT_EQ(Saidas(1), wSaidas);
}

TEST_F(ImportacaoSpedC100, ASecondRunSkipsStoredKeysAndNewExitsTakeKeysOfTheirOwn) {
  const std::vector<std::string> wArquivoBase = Arquivo("12345678000195");
  const std::string wArq = Grava(wArquivoBase);
  Importador(1, wArq)->Execute();
  const auto wEntradas = Entradas(1);
  const auto wSaidas = Saidas(1);
  ASSERT_EQ(wSaidas.size(), 4u);
  // The key check of the file, then the import.
  {
    auto w = Importador(1, wArq);
    teste::VerificaNotasLancadasSped(*w);
    TInconsistencias_KVT* l = w->GetInconsistenciasKVT();
    w->Execute();
    int wAvisos = 0;
    for (const std::string& t : l->LinhasExibicao())
      if (t.find("não importada, a mesma já se encontra na base!") != std::string::npos) ++wAvisos;
    EXPECT_EQ(wAvisos, 4);
  }
  // The keyed documents are not written again, nor the exit without access key, found by model,
  // series, number, participant and date.
  EXPECT_EQ(Entradas(1), wEntradas);
  const std::vector<std::string> wDuas = wSaidas;
  EXPECT_EQ(Saidas(1), wDuas);
  ConfereLivros();
  // New exits of a later file take keys of their own beside the stored ones, and their complement
  // rows go with them.
  std::vector<std::string> wNovo(wArquivoBase.begin(), wArquivoBase.begin() + 5);
  wNovo.push_back(C100("1", "F1", "55", "00", "30", Chave(30), "20032024", "12,00", "0", {{14, "1,00"}}));
  wNovo.push_back("|C101|0,50|2,00|0,00|");
  wNovo.push_back(C100("1", "F1", "01", "00", "124", "", "21032024", "13,00", "0"));
  wNovo.push_back("|C990|4|");
  wNovo.push_back("|9999|9|");
  Importador(1, Grava(wNovo))->Execute();
  std::vector<std::string> wEsperadas = wDuas;
  wEsperadas.insert(wEsperadas.begin() + 3, "30|2024-03-20|2024-03-20|0|0|null|2|0,5");
  wEsperadas.push_back("124|2024-03-21|2024-03-21|0|0|null|0|0");
  EXPECT_EQ(Saidas(1), wEsperadas) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(Entradas(1), wEntradas);
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(DISTINCT BDCHAVE) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInteger(), 6);
  ConfereLivros();
}

}  // namespace ImportacaoSpedC100Test_
