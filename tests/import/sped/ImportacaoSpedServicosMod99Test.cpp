// Model-99 documents of an EFD ICMS/IPI file taken as services, read through the importer and
// confirmed through the review without a screen: the service entry of each side, its service line
// (from the C170 lines or from the C190), the A170 rows of the lines naming the registry's products
// of the file's codes, a cancelled document without participant; a second run of the same file and
// another company.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedServicosMod99Test_ {

std::string Linha(const std::vector<std::string>& prCampos) { return teste::LinhaSpedTeste(prCampos); }

// A C100 line: side, participant, model, situation, number, access key, date, total and goods.
std::string C100(const std::string& prOper, const std::string& prPart, const std::string& prModelo,
                 const std::string& prSit, const std::string& prNum, const std::string& prChave,
                 const std::string& prData, const std::string& prTotal) {
  return Linha({"C100", prOper, prOper == "1" ? "0" : "1", prPart, prModelo, prSit, "1", prNum, prChave, prData, prData,
                prTotal, "0", "0", "0", prTotal, "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
}

// A C170 line: item number, item code, value, discount, CFOP, and PIS and COFINS (base, rate, value).
std::string C170(const std::string& prNum, const std::string& prItem, const std::string& prValor,
                 const std::string& prDesconto, const std::string& prCFOP, const std::string& prPIS = "0",
                 const std::string& prCOFINS = "0") {
  std::vector<std::string> f(38);
  f[0] = "C170";
  f[1] = prNum;
  f[2] = prItem;
  f[3] = "ITEM " + prItem;
  f[4] = "1";
  f[5] = "UN";
  f[6] = prValor;
  f[7] = prDesconto;
  f[8] = "1";
  f[9] = "090";
  f[10] = prCFOP;
  f[12] = "0";
  f[13] = "0";
  f[14] = "0";
  f[24] = "50";
  f[25] = prValor;
  f[26] = "1,65";
  f[29] = prPIS;
  f[30] = "50";
  f[31] = prValor;
  f[32] = "7,60";
  f[35] = prCOFINS;
  return Linha(f);
}

std::string C190(const std::string& prCFOP, const std::string& prValor) {
  return Linha({"C190", "090", prCFOP, "0", prValor, "0", "0", "0", "0", "0", "0", ""});
}

std::string Chave(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// The file of March 2024: a service taken with three lines (two of one product, one of a product
// new in the file), a service rendered without lines, a cancelled one without participant nor
// dates, and a goods entry beside them.
std::vector<std::string> Arquivo(const std::string& prCNPJ) {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|S1|SERVICO DE CONSULTORIA|||UN|09|||||",
      "|0200|S2|SERVICO DE MANUTENCAO|||UN|09|||||",
      "|0450|INF1|Informação complementar|",
      "|0460|OBS1|Observação do documento|",
      "|0990|9|",
      "|C001|0|",
      C100("0", "F1", "99", "00", "501", "", "10032024", "290,00"),
      C170("1", "S1", "100,00", "10,00", "1933", "1,65", "7,60"),
      C170("2", "S1", "50,00", "0", "1933", "0,83", "3,80"),
      C170("3", "S2", "150,00", "0", "1933", "2,48", "11,40"),
      C190("1933", "290,00"),
      // Goods complements of a service document write nothing.
      "|C195|OBS1||",
      "|C110|INF1|Informação do serviço|",
      C100("1", "F1", "99", "00", "601", "", "12032024", "200,00"),
      C190("5933", "200,00"),
      Linha({"C100", "1", "0", "", "99", "02", "1", "602", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
             "", "", "", "", "", ""}),
      C100("0", "F1", "55", "00", "10", Chave(10), "15032024", "80,00"),
      C190("1102", "80,00"),
      "|C990|13|"};
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The same file with a fuel (new in the file) in a tank of the station and exported under a 1105.
std::vector<std::string> ArquivoComBloco1(const std::string& prCNPJ) {
  std::vector<std::string> w = Arquivo(prCNPJ);
  w.pop_back();
  w.insert(w.begin() + 6, "|0200|GAS|GASOLINA COMUM|||UN|00|27101259||||");
  for (const std::string& l :
       {std::string("|1001|0|"), std::string("|1100|0|DE123|01032024|0|RE9|02032024|CH1|03032024|20032024|01||"),
        "|1105|55|1|10|" + Chave(10) + "|05032024|GAS|",
        std::string("|1300|GAS|01032024|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|"),
        std::string("|1310|1|1000,000|500,000|1500,000|300,000|1200,000|0,000|0,000|1200,000|15000|"),
        std::string("|1990|6|")})
    w.push_back(l);
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ImportacaoSpedServicosMod99 : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedServicosMod99() : TExecucaoSpedTeste("sped-mod99") {}
  std::function<void()> FAntesDaRevisao;

  // Run once, just before the review confirms (the run's rows are still staged).
  void AntesDaRevisao() override {
    if (auto f = std::move(FAntesDaRevisao)) {
      FAntesDaRevisao = nullptr;
      f();
    }
  }

  void SetUp() override {
    const std::string wSP = UF("SP");
    ASSERT_FALSE(wSP.empty());
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', " + wSP + ", 3550308)");
    // Plan 7 updates stored fuel registries.
    SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDATUTANQUE, BDATUBOMBA, BDATUBICO) "
        "VALUES (7, 'Atualiza', 'TRUE', 'TRUE', 'TRUE')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (1, 'Matriz', 3550308, " + wSP +
        ", '12.345.678/0001-95')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (4, 'Outra', 3550308, " + wSP +
        ", '98.765.432/0001-98')");
    teste::FornecedorSpedTeste(Con());
    SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 7");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Consumidor padrão', "
        "'22.333.444/0005-05', 3550308)");
    teste::NaturezasSpedTeste(Con(), {1102000, 1933000, 5933000});
    // Both companies keep product lines: the file's 0200 items are registered.
    for (int e : {1, 4})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  }

  // An attended run of March 2024 with every option on and model 99 taken as services; cancelled
  // documents without participant take participant 46 and nature 5933000.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo, bool prProdutos = true) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        prArquivo, FCaixas, {prProdutos ? "" : "FEditckLancamentoProduto"});
    w->SetConsideraMod99(true);
    auto* wCanc = Controle<TEdit_Codigo_Search_KVT>();
    wCanc->SetValor(46);
    w->SetEditCodTerNotasCanc(wCanc);
    auto* wNat = Controle<TMaskEdit_Search>();
    wNat->SetText("5933000");
    w->SetEditCodNatNotasCanc(wNat);
    auto* wEspecie = Controle<TEdit>();
    wEspecie->SetText("NFSE");
    w->SetEditServicoEspecie(wEspecie);
    return w;
  }

  // Service entries of a company with their lines, by number.
  std::vector<std::string> Servicos(int prEmp) {
    return Linhas("SELECT CAST(S.BDNUMDOCINI AS INTEGER), S.BDTIPLAN, S.BDCODTER, S.BDCODSITNF, CAST(S.BDDATAEMISSAO AS "
                  "VARCHAR(10)), CAST(S.BDDT_EXE_SERV AS VARCHAR(10)), S.BDCODCID, S.BDCODTIPO, S.BDESPECIE, S.BDMODELO, "
                  "CAST(S.BDVALORNOTA AS NUMERIC(18,2)), I.BDCODNAT, "
                  "CAST(I.BDVLRCONTAB AS NUMERIC(18,2)), CAST(I.BDDESCONTO AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSER S "
                  "LEFT JOIN OKA_EMP_TMOVSERITENS I ON I.BDCODEMP = S.BDCODEMP AND I.BDCHAVE = S.BDCHAVE WHERE "
                  "S.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, I.BDORDEM");
  }
  // The A170 rows of a company's service entries: number, item, the file code of the product the row
  // names, value, discount, PIS and COFINS.
  std::vector<std::string> LinhasA170(int prEmp) {
    return Linhas("SELECT CAST(S.BDNUMDOCINI AS INTEGER), A.BDNUM_ITEM, P.BDCODSAIDA, CAST(A.BDVL_ITEM AS NUMERIC(18,2)), "
                  "CAST(A.BDVL_DESC AS NUMERIC(18,2)), CAST(A.BDVL_PIS AS NUMERIC(18,2)), CAST(A.BDVL_COFINS AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TA170 A JOIN OKA_EMP_TMOVSER S ON S.BDCODEMP = A.BDCODEMP AND "
                  "S.BDCHAVE = A.BDCHAVE LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = A.BDCODEMP AND P.BDCODPROD = "
                  "A.BDCODPROD WHERE A.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2");
  }
  // The file codes of the products the company's rows name, by table: the A170 rows, the tank and
  // the exported document; then the company's product links.
  std::vector<std::string> ProdutosNomeados(int prEmp) {
    const std::string e = std::to_string(prEmp);
    auto wProduto = [&](const char* prRotulo, const char* prTabela) {
      return std::string("SELECT '") + prRotulo + "', P.BDCODSAIDA FROM " + prTabela +
             " K LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = K.BDCODEMP AND P.BDCODPROD = K.BDCODPROD WHERE K.BDCODEMP = " +
             e;
    };
    return Linhas(wProduto("A170", "OKA_EMP_TA170") + " UNION ALL " + wProduto("tanque", "OKA_EMP_TCADTANQUE") +
                  " UNION ALL " + wProduto("1105", "OKA_EMP_TMOVEXPNFSAI") +
                  " UNION ALL SELECT 'vínculo', BDCODSAIDA FROM TCADPRO_VINC WHERE BDCODEMP = " + e + " ORDER BY 1, 2");
  }
  // Goods entries and exits of a company, by side and number.
  std::vector<std::string> Mercadorias(int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("SELECT 'E', CAST(BDNUMDOCINI AS INTEGER), BDMODELO FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " + e +
                  " UNION ALL SELECT 'S', CAST(BDNUMDOCINI AS INTEGER), BDMODELO FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " +
                  e + " ORDER BY 1, 2");
  }
};

// The service entries the fixture's file gives (number, entry type, participant, situation, issue
// and execution dates, city, origin, species, model, note value, nature, accounting value, discount).
const std::vector<std::string> cServicos = {
    // Taken (IND_OPER 0): one line of its nature, worth the lines less their discount.
    "501|1|45|0|2024-03-10|2024-03-10|3550308|103|NFSE|null|290|1933000|290|10",
    // Rendered, from its C190.
    "601|0|45|0|2024-03-12|2024-03-12|3550308|103|NFSE|null|200|5933000|200|null",
    // Cancelled without participant nor dates: the default participant, the issue date of the last
    // document issued, one line of the cancelled documents' nature.
    "602|0|46|2|2024-03-12|2024-03-12|3550308|103|NFSE|null|null|5933000|null|null"};

// Its A170 rows: one per C170 line, each naming the product of its file code (S2 is new in the file).
const std::vector<std::string> cA170 = {"501|1|S1|100|10|1,65|7,6", "501|2|S1|50|0|0,83|3,8",
                                        "501|3|S2|150|0|2,48|11,4"};

TEST_F(ImportacaoSpedServicosMod99, ModelNinetyNineDocumentsBecomeServiceEntriesWithTheirA170Rows) {
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    bool FVerificaChaves;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz, with the key check first", 1, "12345678000195", true},
                                           {"outra empresa, by the scheduler (both sides)", 4, "98765432000198", false}}) {
    auto w = Importador(c.FEmpresa, Grava(Arquivo(c.FCNPJ)));
    if (c.FVerificaChaves) {
      teste::ExecutaSpedAssistida(*w);
    } else {
      w->SetSpedTrovoTipoMov("Ambos");
      teste::ConfirmaSpedAgendada(*w, c.FEmpresa, FRetidas);
    }
    EXPECT_EQ(Servicos(c.FEmpresa), cServicos) << c.FNome;
    EXPECT_EQ(LinhasA170(c.FEmpresa), cA170) << c.FNome;
    // Only the goods document became a goods entry; the service's C110 and C195 gave no goods rows.
    EXPECT_EQ(Mercadorias(c.FEmpresa), std::vector<std::string>{"E|10|55"}) << c.FNome;
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OKA_EMP_TC195ENT WHERE BDCODEMP = " + std::to_string(c.FEmpresa)),
              std::vector<std::string>{"0"});
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM OKA_EMP_TMOVENTINFCOM WHERE BDCODEMP = " + std::to_string(c.FEmpresa)),
              std::vector<std::string>{"0"});
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao()) ADD_FAILURE() << c.FNome << ": " << t;
    ConfereLivros();
  }
  // The other company's run left the first one's rows as they were.
  EXPECT_EQ(Servicos(1), cServicos);
  EXPECT_EQ(LinhasA170(1), cA170);
}

TEST_F(ImportacaoSpedServicosMod99, ASecondRunOfTheSameFileAddsNoServiceEntry) {
  const std::string wArq = Grava(Arquivo("12345678000195"));
  Importador(1, wArq)->Execute();
  ASSERT_EQ(Servicos(1), cServicos);
  auto w = Importador(1, wArq);
  w->Execute();
  EXPECT_EQ(Servicos(1), cServicos);
  EXPECT_EQ(LinhasA170(1), cA170);
  int wAvisos = 0;
  for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao())
    if (t.find("não importado, o mesmo já se encontra na base!") != std::string::npos) ++wAvisos;
  // The three service documents, the cancelled one with the date of the document before it.
  EXPECT_EQ(wAvisos, 3);
  ConfereLivros();
}

TEST_F(ImportacaoSpedServicosMod99, WithoutProductLinesTheC170LinesMakeTheServiceLineAndNoA170Row) {
  auto w = Importador(4, Grava(Arquivo("98765432000198")), false);
  w->Execute();
  EXPECT_EQ(Servicos(4), cServicos);
  EXPECT_TRUE(LinhasA170(4).empty());
  EXPECT_EQ(Mercadorias(4), std::vector<std::string>{"E|10|55"});
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  ConfereLivros();
}

// Rows naming a product new in the file (the A170 rows of a service, a tank of the station, an
// exported document) name the product link the review stores, in each company, when another
// company's run of the same file is confirmed while the first one waits in its review, and on a
// second run. (Units new in both files would make the later confirmation fail whole: the unit is
// stored by an earlier file, which also stores S1 for the first company.)
TEST_F(ImportacaoSpedServicosMod99, RowsNamingAProductNewInTheFileNameTheLinkTheReviewStores) {
  const std::vector<std::string> wNomeados = {"1105|GAS", "A170|S1", "A170|S1", "A170|S2", "tanque|GAS",
                                              "vínculo|GAS", "vínculo|S1", "vínculo|S2"};
  Importador(1, Grava({"|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|", "|0001|0|",
                       "|0190|UN|UNIDADE|", "|0200|S1|SERVICO DE CONSULTORIA|||UN|09|||||", "|0990|4|", "|9999|6|"}))
      ->Execute();
  ASSERT_EQ(Linhas("SELECT BDCODSAIDA FROM TCADPRO_VINC WHERE BDCODEMP = 1"), std::vector<std::string>{"S1"})
      << ::testing::PrintToString(FRetidas);
  const std::string wArq1 = Grava(ArquivoComBloco1("12345678000195"));
  const std::string wArq4 = Grava(ArquivoComBloco1("98765432000198"));
  FAntesDaRevisao = [&] {
    FRetidas.clear();
    Importador(4, wArq4)->Execute();
    EXPECT_EQ(ProdutosNomeados(4), wNomeados) << ::testing::PrintToString(FRetidas);
  };
  auto w = Importador(1, wArq1);
  w->Execute();
  EXPECT_EQ(ProdutosNomeados(1), wNomeados) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(ProdutosNomeados(4), wNomeados);
  EXPECT_EQ(Servicos(1), cServicos);
  EXPECT_EQ(Servicos(4), cServicos);
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  ConfereLivros();
  // A second run of the first company's file adds nothing (the export is told, not written again)
  // and keeps every row on its product.
  const std::string wExportacoes = "SELECT E.BDCODEMP, E.BDNUMDECLARACAO, N.BDORDEM FROM OKA_EMP_TMOVEXP E JOIN "
                                   "OKA_EMP_TMOVEXPNFSAI N ON N.BDCODEMP = E.BDCODEMP AND N.BDCHAVE = E.BDCHAVE ORDER BY 1";
  const auto wAntes = Linhas(wExportacoes);
  ASSERT_EQ(wAntes, (std::vector<std::string>{"1|DE123|1", "4|DE123|1"}));
  auto w2 = Importador(1, wArq1);
  w2->Execute();
  EXPECT_EQ(Linhas(wExportacoes), wAntes);
  bool wAvisou = false;
  for (const std::string& t : w2->GetInconsistenciasKVT()->LinhasExibicao())
    wAvisou = wAvisou || t.find("Exportação DE123 não importada, a mesma já se encontra na base!") != std::string::npos;
  EXPECT_TRUE(wAvisou);
  EXPECT_EQ(ProdutosNomeados(1), wNomeados);
  EXPECT_EQ(Servicos(1), cServicos);
  ConfereLivros();
}

}  // namespace ImportacaoSpedServicosMod99Test_
