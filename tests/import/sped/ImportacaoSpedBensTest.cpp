// Fixed assets of a SPED file read through the importer and confirmed through the review without
// a screen: the assets of block 0 (0300, 0305) with their ICMS card, acquisition document and
// write-offs from block G (G125, G130, G140); the same file again, a later month's file of assets
// the company has, and another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/Desassistido.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoSpedBensTest_ {

// A file of the company and period (ddmmyyyy): block 0 with the participants, then prBloco0, then
// block G with prBlocoG.
std::vector<std::string> ArquivoBens(const std::string& prCNPJ, const std::string& prIni, const std::string& prFim,
                                     const std::vector<std::string>& prBloco0, const std::vector<std::string>& prBlocoG) {
  std::vector<std::string> w = {
      "|0000|017|0|" + prIni + "|" + prFim + "|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|", "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0150|F2|FORNECEDOR NOVO|1058|33444555000181||222|3550308||RUA B|2||CENTRO|",
      // The items of the acquisition documents (G140).
      "|0190|UN|UNIDADE|", "|0200|ITEM2|MAQUINA INJETORA|||UN|08|84771000|||||",
      "|0200|ITEM3|MOTOR ELETRICO|||UN|08|85015210|||||"};
  w.insert(w.end(), prBloco0.begin(), prBloco0.end());
  w.push_back("|0990|" + std::to_string(w.size() + 1) + "|");
  w.push_back("|G001|0|");
  w.push_back("|G110|" + prIni + "|" + prFim + "|0|0|0|0|0|0|0|");
  w.insert(w.end(), prBlocoG.begin(), prBlocoG.end());
  w.push_back("|G990|" + std::to_string(prBlocoG.size() + 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ImportacaoSpedBens : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedBens() : TExecucaoSpedTeste("sped-bens") {}
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);  // any dialog fails the test
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (1, 'Indústria', 3550308, 26, "
        "'12.345.678/0001-95')");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (4, 'Outra indústria', "
        "3550308, 26, '98.765.432/0001-98')");
    for (int e : {1, 4})
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(e) + ", 202001, 'TRUE', 'TRUE')");
    teste::FornecedorSpedTeste(Con());
  }

  // An attended run of the period with every option on; the review confirms without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo, TDateTime prIni,
                                                 TDateTime prFim) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, prIni, prFim, prArquivo, FCaixas);
  }

  static std::vector<std::string> Mensagens(TImportacaoSpedMGR& prImp) { return teste::MensagensSpedTeste(prImp); }
  static bool Contem(const std::vector<std::string>& prTextos, const std::string& prParte) {
    return teste::ContaTextosSpedTeste(prTextos, prParte) > 0;
  }

  // A company's assets as stored, each by its file code (register codes are the company's own).
  struct TBens {
    std::vector<std::string> FBens, FICMS, FBaixas;
    bool operator==(const TBens&) const = default;
    friend void PrintTo(const TBens& b, std::ostream* os) {
      for (const auto* v : {&b.FBens, &b.FICMS, &b.FBaixas}) *os << ::testing::PrintToString(*v) << "\n";
    }
  };
  TBens Bens(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string wCodigo = "COALESCE(B.BDCODINDIVIBEM, CAST(B.BDCODBEM AS VARCHAR(60)))";
    TBens b;
    b.FBens = Linhas("SELECT " + wCodigo +
                     ", B.BDTIPOBEM, B.BDNOMBEM, COALESCE(O.BDCODINDIVIBEM, CAST(O.BDCODBEM AS VARCHAR(60))), "
                     "B.BDCODCCSPED, B.BDFUNCIONALIDADE, B.BDVIDAUTIL, CAST(B.BDDATORIAQUIBEM AS VARCHAR(10)), "
                     "T.BDCGCTER, B.BDNUMDOCARREC FROM EMPRESAS_TBEM B LEFT JOIN EMPRESAS_TBEM O ON "
                     "O.BDCODEMP = B.BDCODEMP AND O.BDCODBEM = B.BDCODORIGBEM LEFT JOIN TTERCEIRO T ON T.BDCODTER = "
                     "B.BDCODTER WHERE B.BDCODEMP = " + e + " ORDER BY 1, 3");
    b.FICMS = Linhas("SELECT " + wCodigo +
                     ", CAST(I.BDVALICMSBEM AS NUMERIC(18,2)), CAST(I.BDVLRICMSST AS NUMERIC(18,2)), "
                     "CAST(I.BDVLRICMSFRETE AS NUMERIC(18,2)), CAST(I.BDVLRICMSDIFALIQ AS NUMERIC(18,2)), "
                     "I.BDNRDOCBEM, I.BDNRORDBEM FROM OKA_EMP_TBEM I JOIN EMPRESAS_TBEM B ON B.BDCODEMP = I.BDCODEMP "
                     "AND B.BDCODBEM = I.BDCODBEM WHERE I.BDCODEMP = " + e + " ORDER BY 1");
    b.FBaixas = Linhas("SELECT " + wCodigo +
                       ", X.BDSEQBAI, CAST(X.BDDATBAI AS VARCHAR(10)), X.BDCONTABILIZACAO FROM EMPRESAS_TBAI X JOIN "
                       "EMPRESAS_TBEM B ON B.BDCODEMP = X.BDCODEMP AND B.BDCODBEM = X.BDCODBEM WHERE X.BDCODEMP = " +
                       e + " ORDER BY 1, 2");
    return b;
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// ---- Assets and their movements --------------------------------------------------------------------

// March: a machine bought from a supplier new in the file (one document, two items), its motor
// (a component declared before the machine it belongs to), and a vehicle sold in the month.
const std::vector<std::string> cBensMarco = {"|0300|C1|2|MOTOR DA INJETORA|B1|||",
                                             "|0300|B1|1|MAQUINA INJETORA||||",
                                             "|0305|3|PRODUCAO DE PECAS|120|",
                                             "|0300|B2|1|VEICULO||||",
                                             "|0305|2|TRANSPORTE|60|"};
const std::vector<std::string> cMovimentosMarco = {
    "|G125|B1|05032024|IM|1000,00|100,00|50,00|25,00|48|20,83|",
    "|G130|T|F2|55|1|123|35240333444555000166550010000001231000001230|05032024|DA-77|",
    "|G140|2|ITEM2|1,000|UN|1000,00|100,00|50,00|25,00|0,00|",
    "|G140|3|ITEM3|1,000|UN|0,00|0,00|0,00|0,00|0,00|",
    "|G125|C1|05032024|IA|300,00|0,00|0,00|0,00|48|6,25|",
    "|G125|B2|20032024|AT|0,00|0,00|0,00|0,00|||"};

TEST_F(ImportacaoSpedBens, AssetsOfAFileAreStoredWithTheirMovementsOnceAndForAnotherCompany) {
  const TBens wEsperado{
      // The motor under the machine; the machine's document, date, supplier and collection document.
      {"B1|0|MAQUINA INJETORA|null|2|PRODUCAO DE PECAS|120|2024-03-05|33.444.555/0001-81|DA-77",
       "B2|0|VEICULO|null|1|TRANSPORTE|60|null|null|null",
       "C1|1|MOTOR DA INJETORA|B1|null|null|null|null|null|null"},
      // The machine's ICMS from its movement, the first item of its document.
      {"B1|1000|100|50|25|123|2", "C1|300|0|0|0|null|null"},
      // The vehicle sold: written off on the last day of the file.
      {"B2|1|2024-03-31|0"}};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"first run", 1, "12345678000195"},
                                           {"the same file again", 1, "12345678000195"},
                                           {"another company", 4, "98765432000198"}}) {
    SCOPED_TRACE(c.FNome);
    FRetidas.clear();
    auto w = Importador(c.FEmpresa, Grava(ArquivoBens(c.FCNPJ, "01032024", "31032024", cBensMarco, cMovimentosMarco)),
                        EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    w->Execute();
    EXPECT_EQ(Bens(c.FEmpresa), wEsperado) << ::testing::PrintToString(Mensagens(*w)) << "\n"
                                            << ::testing::PrintToString(FRetidas);
    if (std::string(c.FNome) == "the same file again") {
      EXPECT_TRUE(Contem(Mensagens(*w), "Registro 0300 bem \"B1\": bem já existente na base, não será importado "
                                        "novamente."));
    }
    ConfereLivros();
  }
  EXPECT_EQ(Bens(1), wEsperado);
}

// The same file without anyone to answer (as the command line runs it), into another company and
// again: the component under its machine and the rows of the attended run, none added the second
// time.
TEST_F(ImportacaoSpedBens, AScreenlessRunStoresTheAssetsAndTheirLinksAsAnAttendedOne) {
  Importador(1, Grava(ArquivoBens("12345678000195", "01032024", "31032024", cBensMarco, cMovimentosMarco)),
             EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31))
      ->Execute();
  const TBens wAssistida = Bens(1);
  ASSERT_EQ(wAssistida.FBens.size(), 3u);
  const std::string wArq = Grava(ArquivoBens("98765432000198", "01032024", "31032024", cBensMarco, cMovimentosMarco));
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    TImportacaoSpedSemTela w(4, wArq);
    const TResultadoSpedSemTela r = teste::ExecutaSpedDesassistida(w);
    EXPECT_TRUE(r.FRetidas.empty()) << r.FRetidas.front();
    EXPECT_EQ(Bens(4), wAssistida) << ::testing::PrintToString(Mensagens(*w.GetImportador()));
    ConfereLivros();
  }
  FRevisao.Registra();
}

TEST_F(ImportacaoSpedBens, ALaterMonthsFileFindsTheAssetsTheCompanyHas) {
  // An asset the company's own files declared under its register code (7), never imported.
  SQL("INSERT INTO EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDTIPOBEM) VALUES (1, 7, 'EMPILHADEIRA', 0)");
  SQL("INSERT INTO EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDTIPOBEM) VALUES (1, 8, 'OUTRO NOME', 0)");
  auto wMarco = Importador(1, Grava(ArquivoBens("12345678000195", "01032024", "31032024", cBensMarco, cMovimentosMarco)),
                           EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  wMarco->Execute();
  // April: the machine again with its balance and sold, a new component of it, the forklift of
  // code 7 written off; code 8 under another name is another asset; a movement of an asset no
  // register names.
  auto w = Importador(1, Grava(ArquivoBens("12345678000195", "01042024", "30042024",
                                           {"|0300|B1|1|MAQUINA INJETORA||||", "|0305|3|PRODUCAO DE PECAS|120|",
                                            "|0300|C2|2|PAINEL DA INJETORA|B1|||", "|0300|7|1|EMPILHADEIRA||||",
                                            "|0305|3|MOVIMENTACAO|100|", "|0300|8|1|TORNO||||",
                                            "|0305|3|USINAGEM|100|"},
                                           {"|G125|B1|01042024|SI|1000,00|100,00|50,00|25,00|48|20,83|",
                                            "|G125|B1|28042024|AT|0,00|0,00|0,00|0,00|||",
                                            "|G125|C2|10042024|IA|80,00|0,00|0,00|0,00|48|1,67|",
                                            "|G125|7|15042024|OT|0,00|0,00|0,00|0,00|||",
                                            "|G125|X9|15042024|IM|10,00|0,00|0,00|0,00|48|0,21|"})),
                      EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30));
  w->Execute();
  const auto wMsg = Mensagens(*w);
  const TBens b = Bens(1);
  EXPECT_EQ(b.FBens, (std::vector<std::string>{
                         "7|0|EMPILHADEIRA|null|null|null|null|null|null|null",
                         "8|0|OUTRO NOME|null|null|null|null|null|null|null",
                         "8|0|TORNO|null|2|USINAGEM|100|null|null|null",
                         "B1|0|MAQUINA INJETORA|null|2|PRODUCAO DE PECAS|120|2024-03-05|33.444.555/0001-81|DA-77",
                         "B2|0|VEICULO|null|1|TRANSPORTE|60|null|null|null",
                         "C1|1|MOTOR DA INJETORA|B1|null|null|null|null|null|null",
                         "C2|1|PAINEL DA INJETORA|B1|null|null|null|null|null|null"}))
      << ::testing::PrintToString(wMsg);
  // The stored machine keeps its card; the new component has its own.
  EXPECT_EQ(b.FICMS, (std::vector<std::string>{"B1|1000|100|50|25|123|2", "C1|300|0|0|0|null|null",
                                               "C2|80|0|0|0|null|null"}));
  EXPECT_EQ(b.FBaixas, (std::vector<std::string>{"7|1|2024-04-30|0", "B1|1|2024-04-30|0", "B2|1|2024-03-31|0"}));
  EXPECT_TRUE(Contem(wMsg, "Registro G125 bem \"X9\": bem não encontrado no arquivo (registro 0300) nem na base, o "
                           "movimento não será importado."));
  ConfereLivros();
}

TEST_F(ImportacaoSpedBens, ADocumentNumberItemDateOrLossThatIsNoneStopsTheRunWithNothingStored) {
  FRoteiro.SetOkAutomatico(true);
  const std::vector<std::string> wBem = {"|0300|B1|1|MAQUINA INJETORA||||", "|0305|3|PRODUCAO DE PECAS|120|"};
  const std::string wG125 = "|G125|B1|05032024|IM|1000,00|0,00|0,00|0,00|48|20,83|";
  struct TCaso {
    const char* FNome;
    std::string FIni, FFim;
    std::vector<std::string> FBloco0, FMovimento;
  };
  for (const TCaso& c : std::vector<TCaso>{
           {"a document number with a letter", "01032024", "31032024", wBem, {wG125, "|G130|T|F2|55|1|12A||05032024||"}},
           {"a date that does not exist", "01032024", "31032024", wBem, {wG125, "|G130|T|F2|55|1|123||31022024||"}},
           {"an item that is no number", "01032024", "31032024", wBem,
            {wG125, "|G130|T|F2|55|1|123||05032024||", "|G140|X|ITEM2|1|UN|0|0|0|0|0|"}},
           // An input's loss (before 2022).
           {"a loss that is no number", "01122021", "31122021",
            {"|0300|B1|1|MAQUINA INJETORA||||", "|0305|3|PRODUCAO DE PECAS|120|", "|0200|P9|PRODUTO|||UN|04|39269090|||||",
             "|0210|ITEM3|1|abc|"},
            {}}}) {
    SCOPED_TRACE(c.FNome);
    const size_t wAntes = FRoteiro.Dialogos().size();
    auto w = Importador(1, Grava(ArquivoBens("12345678000195", c.FIni, c.FFim, c.FBloco0, c.FMovimento)),
                        TImportacaoSpedMGR::GetDataFormatada(c.FIni), TImportacaoSpedMGR::GetDataFormatada(c.FFim));
    w->Execute();
    bool wFalha = false;
    for (size_t i = wAntes; i < FRoteiro.Dialogos().size(); ++i)
      wFalha = wFalha || FRoteiro.Dialogos()[i].FMensagem.find("Erro ao extrair dados") != std::string::npos;
    // A value the reading of the file's lines cannot read refuses the file before anything is written,
    // told by its line, register and field.
    for (const std::string& m : Mensagens(*w))
      wFalha = wFalha || m.find(": o arquivo não foi importado.") != std::string::npos;
    EXPECT_TRUE(wFalha) << ::testing::PrintToString(Mensagens(*w));
    EXPECT_EQ(Bens(1), TBens{});
    EXPECT_TRUE(Linhas("SELECT BDCODPROD FROM TCADPRO_INSUMOS").empty());
    ConfereLivros();
  }
}

// ---- Composition of the products -----------------------------------------------------------------------

TEST_F(ImportacaoSpedBens, InputsAndCorrelatedItemsNameTheProductsOfTheFileWhereverTheir0200Stands) {
  // Two produced items before the inputs they consume are registered (the inputs' 0200 come last).
  auto wBloco0 = [](const std::string& prQtdCorrelacao) {
    return std::vector<std::string>{"|0190|UN|UNIDADE|",
                                    "|0200|P1|PRODUTO UM|||UN|04|39269090|||||",
                                    "|0210|INS1|2,5|1,5|",
                                    "|0210|INS2||0|",
                                    "|0210|NOPE|1|0|",
                                    "|0221|INS2|" + prQtdCorrelacao + "|",
                                    "|0200|P2|PRODUTO DOIS|||UN|04|39269090|||||",
                                    "|0210|INS1|1|0|",
                                    "|0200|INS1|INSUMO UM|||UN|01|39011010|||||",
                                    "|0200|INS2|INSUMO DOIS|||UN|01|39011020|||||"};
  };
  auto wInsumos = [this](int prEmp) {
    return Linhas("SELECT P.BDCODSAIDA, I.BDCODSAIDA, CAST(T.BDQTDCONSUMO AS NUMERIC(18,2)), CAST(T.BDPERDA AS "
                  "NUMERIC(18,2)), T.BDORDEM, T.BDREFERENCIA, CAST(T.BDDATAINIVAL AS VARCHAR(10)) FROM TCADPRO_INSUMOS T "
                  "JOIN TCADPRO_VINC P ON P.BDCODEMP = T.BDCODEMP AND P.BDCODPROD = CAST(T.BDCODPROD AS VARCHAR(60)) "
                  "JOIN TCADPRO_VINC I ON I.BDCODEMP = T.BDCODEMP AND I.BDCODPROD = CAST(T.BDCODINSUMO AS VARCHAR(60)) "
                  "WHERE T.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2");
  };
  auto wCorrelacoes = [this](int prEmp) {
    return Linhas("SELECT P.BDCODSAIDA, I.BDCODSAIDA, CAST(C.BDQTDPROD AS NUMERIC(18,2)) FROM TCADPRO_CORRELACAOITENS C "
                  "JOIN TCADPRO_VINC P ON P.BDCODEMP = C.BDCODEMP AND P.BDCODPROD = C.BDCODPROD JOIN TCADPRO_VINC I ON "
                  "I.BDCODEMP = C.BDCODEMP AND I.BDCODPROD = C.BDCODITEM WHERE C.BDCODEMP = " + std::to_string(prEmp) +
                  " ORDER BY 1, 2");
  };
  // Orders 1, 2 under P1 and again 1 under P2; an empty quantity is 0.
  const std::vector<std::string> wEsperados = {"P1|INS1|2,5|1,5|1|202112|2021-12-01", "P1|INS2|0|0|2|202112|2021-12-01",
                                               "P2|INS1|1|0|1|202112|2021-12-01"};
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FIni, FFim, FQtdCorrelacao;
    std::vector<std::string> FInsumos, FCorrelacoes;
  };
  const std::vector<TCaso> wCasos = {
      {"a file of December 2021", 1, "01122021", "31122021", "", wEsperados, {"P1|INS2|0"}},
      {"the same file again", 1, "01122021", "31122021", "", wEsperados, {"P1|INS2|0"}},
      {"another company", 4, "01122021", "31122021", "3", wEsperados, {"P1|INS2|3"}},
      // From January 2022 the inputs are not read; the correlated item's quantity is updated.
      {"a file of January 2022", 1, "01012022", "31012022", "4", wEsperados, {"P1|INS2|4"}},
  };
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.FNome);
    FRetidas.clear();
    const std::string wCNPJ = c.FEmpresa == 1 ? "12345678000195" : "98765432000198";
    auto w = Importador(c.FEmpresa, Grava(ArquivoBens(wCNPJ, c.FIni, c.FFim, wBloco0(c.FQtdCorrelacao), {})),
                        TImportacaoSpedMGR::GetDataFormatada(c.FIni), TImportacaoSpedMGR::GetDataFormatada(c.FFim));
    w->Execute();
    const auto wMsg = Mensagens(*w);
    EXPECT_EQ(wInsumos(c.FEmpresa), c.FInsumos) << ::testing::PrintToString(wMsg) << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(wCorrelacoes(c.FEmpresa), c.FCorrelacoes);
    EXPECT_EQ(Contem(wMsg, "Registro 0210 do produto \"P1\": insumo \"NOPE\" não encontrado no cadastro de produtos, "
                           "registro não será importado."),
              c.FIni != "01012022");
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedBensTest_
