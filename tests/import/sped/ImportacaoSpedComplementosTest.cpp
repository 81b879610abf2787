// The complements of goods documents read from a SPED file and confirmed through the review without
// a screen: complementary information with its processes, collection documents, referenced
// documents, coupons, places and CF-e, import documents, installments, transport volumes, and the
// observations and adjustments of the document; children without their parent, children of a
// skipped document, a second run of the file and another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "core/uClasses_YK.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Ambiente.h"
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

namespace ImportacaoSpedComplementosTest_ {

// A register line of bar-separated fields.
constexpr auto& Linha = teste::LinhaSpedTeste;

// A C100 line: side, number, access key, date and total (model 55, normal situation).
std::string C100(const std::string& prOper, const std::string& prNum, const std::string& prChave,
                 const std::string& prData, const std::string& prTotal) {
  return Linha({"C100", prOper, prOper == "1" ? "0" : "1", "F1", "55", "00", "1", prNum, prChave, prData, prData,
                prTotal, "0", "0", "0", prTotal, "9", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
}

std::string C190(const std::string& prCFOP, const std::string& prValor) {
  return Linha({"C190", "000", prCFOP, "0", prValor, "0", "0", "0", "0", "0", "0", ""});
}

std::string Chave(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// 6,000 characters, accented letters among them (the cut counts characters, not bytes).
std::string TextoLongo() {
  std::string t;
  for (int i = 0; i < 600; ++i) t += "Informação";
  return t;
}

std::vector<std::string> Arquivo(const std::string& prCNPJ) {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0460|OB1|OBSERVACAO DO ARQUIVO|",
          "|0990|4|",
          "|C001|0|",
          // An entry with every complement of its side.
          C100("0", "10", Chave(10), "05032024", "100,00"),
          Linha({"C110", "", TextoLongo()}),
          Linha({"C111", "123456", "9"}),
          Linha({"C112", "0", "SP", "DA-77", "AUT-1", "12,34", "10032024", "09032024"}),
          Linha({"C113", "0", "1", "F1", "55", "1", "", "555", "01022024", Chave(555)}),
          Linha({"C114", "2D", "SER-9", "3", "4567", "02032024"}),
          Linha({"C116", "59", "900001", Chave(777), "321", "03032024"}),
          Linha({"C120", "0", "DI-123", "1,10", "2,20", "DRAW-1"}),
          Linha({"C140", "0", "00", "DUPLICATAS", "DUP-10", "2", "100,00"}),
          Linha({"C141", "1", "10042024", "60,00"}),
          Linha({"C141", "2", "10052024", "40,00"}),
          Linha({"C195", "OB1", "  Observação da entrada  "}),
          Linha({"C197", "SP90090278", "Ajuste um", "", "100,00", "18,00", "18,00", "0"}),
          Linha({"C197", "SP90090278", "Ajuste dois", "", "50,00", "18,00", "9,00", "0"}),
          Linha({"C195", "OB1", "Segunda observação"}),
          C190("1102", "100,00"),
          // An exit: places, volumes, a second C110 whose children count from 1 again.
          C100("1", "20", Chave(20), "06032024", "200,00"),
          Linha({"C110", "", "Primeira"}),
          Linha({"C111", "P-1", "1"}),
          Linha({"C110", "", "Segunda"}),
          Linha({"C111", "P-2", "2"}),
          Linha({"C115", "0", "11222333000181", "", "12345678909", "3550308", "", "", "", "3304557"}),
          Linha({"C160", "F1", "ABC1234", "3", "10,5", "9,5", "SP"}),
          Linha({"C195", "OB1", "Observação da saída"}),
          Linha({"C197", "SP90090278", "Ajuste da saída", "", "200,00", "12,00", "24,00", "0"}),
          C190("5102", "200,00"),
          // An exit whose children have no parent: two attentions, no rows.
          C100("1", "21", Chave(21), "07032024", "30,00"),
          Linha({"C111", "P-9", "0"}),
          Linha({"C197", "SP90090278", "Sem observação", "", "1,00", "1,00", "0,01", "0"}),
          C190("5102", "30,00"),
          // An entry outside the period: skipped with its children, without a word about them.
          C100("0", "11", Chave(11), "05022024", "40,00"),
          Linha({"C110", "", "Fora"}),
          Linha({"C111", "X", "1"}),
          Linha({"C195", "OB1", "Fora"}),
          "|C990|39|",
          "|9999|45|"};
}

class ImportacaoSpedComplementos : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedComplementos() : TExecucaoSpedTeste("sped-compl") {}

  int Conta(const std::string& s) { return Con().ValorSQL(s).AsInteger(); }

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3304557, 'Rio de Janeiro', 19, 3304557)");
    teste::EmpresasSpedTeste(Con(), false);
    teste::FornecedorSpedTeste(Con());
    if (Conta("SELECT COUNT(*) FROM OKA_BASE_TTABDOCFIS WHERE BDDOCFIS = '2D'") == 0)
      SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (902, '2D', 'Cupom fiscal')");
    teste::NaturezasSpedTeste(Con(), {1102000, 5102000});
  }

  // An attended run of March 2024 with every option on but product lines; the review confirms
  // without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                      FCaixas, {"FEditckLancamentoProduto"});
  }

  // Rows of a complement table of a company joined to its document: the document's number first.
  std::vector<std::string> Filhos(const char* prCabecalho, const char* prTabela, const std::string& prColunas, int prEmp) {
    return Linhas(std::string("SELECT CAST(H.BDNUMDOCINI AS INTEGER), ") + prColunas + " FROM " + prTabela +
                  " T JOIN " + prCabecalho + " H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2, 3");
  }

  // Everything the file stores for a company, table by table.
  std::map<std::string, std::vector<std::string>> Complementos(int prEmp) {
    std::map<std::string, std::vector<std::string>> m;
    const char* E = "OKA_EMP_TMOVENT";
    const char* S = "OKA_EMP_TMOVSAI";
    m["C110E"] = Filhos(E, "OKA_EMP_TMOVENTINFCOM", "T.BDORDEMIC, CHAR_LENGTH(T.BDDESCCOMPIC), SUBSTRING(T.BDDESCCOMPIC FROM 4991 FOR 10)", prEmp);
    m["C110S"] = Filhos(S, "OKA_EMP_TMOVSAIINFCOM", "T.BDORDEMIC, T.BDDESCCOMPIC", prEmp);
    m["C111E"] = Filhos(E, "OKA_EMP_TMOVENTPROREF", "T.BDORDEMIC, T.BDORDEMPROREF, T.BDNUMPROC, T.BDINDPROCESSO", prEmp);
    m["C111S"] = Filhos(S, "OKA_EMP_TMOVSAIPROREF", "T.BDORDEMIC, T.BDORDEMPROREF, T.BDNUMPROC, T.BDINDPROCESSO", prEmp);
    m["C112E"] = Filhos(E, "OKA_EMP_TMOVENTDOCAREF",
                        "T.BDORDEMDOCAREF, T.BDMODCODDA, T.BDCODUF, T.BDNUMDA, T.BDCODAUT, CAST(T.BDVLRDA AS NUMERIC(18,2)), "
                        "CAST(T.BDDTVCTO AS VARCHAR(10)), CAST(T.BDDTPGTO AS VARCHAR(10))", prEmp);
    m["C113E"] = Filhos(E, "OKA_EMP_TMOVENTDOCFREF", "T.BDORDEMDOCFREF, T.BDINDOPER, T.BDINDEMIT, T.BDCODTER, T.BDSERIE, "
                        "T.BDNUMDOC, CAST(T.BDDTEMISSAO AS VARCHAR(10)), T.BDCHAVENFE", prEmp);
    m["C114E"] = Filhos(E, "OKA_EMP_TMOVENTCUPREF", "T.BDORDEMCUPREF, T.BDCODDOCFIS, T.BDNRSERCAIXA, T.BDNUMCAIXA, "
                        "T.BDNUMDOC, CAST(T.BDDTDOC AS VARCHAR(10))", prEmp);
    m["C116E"] = Filhos(E, "OKA_EMP_TMOVENTCUPOMREF", "T.BDORDEMCUPOM, T.BDMODELO, T.BDCODEQUIPSAT, T.BDCHAVECFE, "
                        "T.BDNUMCUPOM, CAST(T.BDDATADOC AS VARCHAR(10))", prEmp);
    m["C115S"] = Filhos(S, "OKA_EMP_TMOVSAILOCCOL", "T.BDORDEMLOCCOL, T.BDCODTERCOLETA, T.BDCODCIDCOLETA, T.BDCODTERENTREGA, "
                        "T.BDCODCIDENTREGA", prEmp);
    m["C120E"] = Filhos(E, "OKA_EMP_TMOVENTOPIMP", "T.BDNUMDOCIMP, T.BDNUMDRAW, CAST(T.BDVLRPAGOPIS AS NUMERIC(18,2)), "
                        "CAST(T.BDVLRPAGOCOFINS AS NUMERIC(18,2))", prEmp);
    m["C141E"] = Filhos(E, "OKA_EMP_TMOVENTPAR", "T.BDORDEMPAR, T.BDPARCELAPAR, CAST(T.BDDATAVENCTOPAR AS VARCHAR(10)), "
                        "CAST(T.BDVALORPAR AS NUMERIC(18,2)), T.BDDUPLICATAPAR", prEmp);
    m["C160S"] = Filhos(S, "OKA_EMP_TMOVSAIVLTRAN", "T.BDPLACAID, T.BDCODUF, T.BDQTDVOLTRAN, T.BDPESOBRUTO, T.BDPESOLIQUIDO", prEmp);
    m["C195E"] = Filhos(E, "OKA_EMP_TC195ENT", "T.BDORDEMOBS, T.BDDESCCOMPL", prEmp);
    m["C195S"] = Filhos(S, "OKA_EMP_TC195SAI", "T.BDORDEMOBS, T.BDDESCCOMPL", prEmp);
    m["C197E"] = Filhos(E, "OKA_EMP_TC197ENT", "T.BDORDEMOBS, T.BDORDEMOUTOBR, T.BDDESCCOMPL, CAST(T.BDBICMS AS NUMERIC(18,2)), "
                        "CAST(T.BDVLRICMS AS NUMERIC(18,2))", prEmp);
    m["C197S"] = Filhos(S, "OKA_EMP_TC197SAI", "T.BDORDEMOBS, T.BDORDEMOUTOBR, T.BDDESCCOMPL, CAST(T.BDBICMS AS NUMERIC(18,2)), "
                        "CAST(T.BDVLRICMS AS NUMERIC(18,2))", prEmp);
    return m;
  }

  // Attended with its review, the command without a screen, and the scheduler's run whose
  // completion runs over the staged rows before the review confirms them.
  enum TModo { mdRevisao, mdComando, mdAgendador };
  void Executa(int prEmpresa, const std::string& prArquivo, TModo prModo) {
    if (prModo == mdComando) {
      TImportacaoSpedSemTela w(prEmpresa, prArquivo);
      const TResultadoSpedSemTela r = teste::ExecutaSpedDesassistida(w);
      EXPECT_TRUE(r.FRetidas.empty()) << ::testing::PrintToString(r.FRetidas);
      // The run's own review took the screen's place: the attended runs get it back.
      FRevisao.Registra();
      return;
    }
    auto w = Importador(prEmpresa, prArquivo);
    for (auto& b : FCaixas) b->SetChecked(true);
    teste::VerificaNotasLancadasSped(*w);
    if (prModo == mdAgendador) {
      teste::ConfirmaSpedAgendada(*w, prEmpresa, FRetidas);
    } else {
      w->Execute();
    }
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

const std::map<std::string, std::vector<std::string>> cEsperados = {
    {"C110E", {"10|1|5000|Informação"}},
    {"C110S", {"20|1|Primeira", "20|2|Segunda"}},
    {"C111E", {"10|1|1|123456|4"}},
    {"C111S", {"20|1|1|P-1|1", "20|2|1|P-2|2"}},
    {"C112E", {"10|1|0|26|DA-77|AUT-1|12,34|2024-03-10|2024-03-09"}},
    {"C113E", {"10|1|0|1|45|1|555|2024-02-01|" + TChaveNFE::GetMask(Chave(555))}},
    {"C114E", {"10|1|902|SER-9|3|4567|2024-03-02"}},
    {"C116E", {"10|1|59|900001|" + TChaveNFE::GetMask(Chave(777)) + "|321|2024-03-03"}},
    {"C115S", {"20|1|45|3550308|null|3304557"}},
    {"C120E", {"10|DI-123|DRAW-1|1,1|2,2"}},
    // A duplicata's installment numbered as the note's dup (NUM_PARC in three digits).
    {"C141E", {"10|1|1|2024-04-10|60|001", "10|2|2|2024-05-10|40|002"}},
    {"C160S", {"20|ABC-1234|26|3|10,5|9,5"}},
    {"C195E", {"10|1|Observação da entrada", "10|2|Segunda observação"}},
    {"C195S", {"20|1|Observação da saída"}},
    {"C197E", {"10|1|1|Ajuste um|100|18", "10|1|2|Ajuste dois|50|9"}},
    {"C197S", {"20|1|1|Ajuste da saída|200|24"}}};

TEST_F(ImportacaoSpedComplementos, ComplementsOfTheDocumentsAreStoredWithTheirDocumentsForEachCompany) {
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz", 1, "12345678000195"}, {"outra empresa", 4, "98765432000198"}}) {
    auto w = Importador(c.FEmpresa, Grava(Arquivo(c.FCNPJ)));
    TInconsistencias_KVT* l = w->GetInconsistenciasKVT();
    w->Execute();
    const auto m = Complementos(c.FEmpresa);
    for (const auto& [k, v] : cEsperados) {
      const auto i = m.find(k);
      EXPECT_EQ(i == m.end() ? std::vector<std::string>{} : i->second, v) << c.FNome << " " << k;
    }
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    // The children without parent are told, those of the skipped entry are not.
    std::vector<std::string> wAvisos;
    for (const std::string& t : l->LinhasExibicao())
      if (t.find("sem registro C110 anterior") != std::string::npos || t.find("não encontrado para o") != std::string::npos)
        wAvisos.push_back(t);
    EXPECT_EQ(wAvisos.size(), 2u) << ::testing::PrintToString(wAvisos);
    ConfereLivros();
  }
  // The other company's run left the first one's rows as they were.
  const auto m = Complementos(1);
  for (const auto& [k, v] : cEsperados) EXPECT_EQ(m.at(k), v) << k;
}

TEST_F(ImportacaoSpedComplementos, ObservationsAndAdjustmentsNameTheStoredObservationOfTheirFileCode) {
  // Each company's run stages observation OB1 again under a code of the run; the rows that name
  // it must carry the code it is stored under.
  auto wCodigos = [this](const char* prTabela, int prEmp) {
    return Linhas(std::string("SELECT COALESCE(O.BDCODEXP, 'sem observação ' || COALESCE(T.BDCODOBS, 0)) FROM ") +
                  prTabela + " T LEFT JOIN OKA_BASE_TOBSERVACAO O ON O.BDCODOBS = T.BDCODOBS WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY T.BDCHAVE, T.BDORDEMOBS");
  };
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195"}, {4, "98765432000198"}}) {
    SCOPED_TRACE(c.FEmpresa);
    Importador(c.FEmpresa, Grava(Arquivo(c.FCNPJ)))->Execute();
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(wCodigos("OKA_EMP_TC195ENT", c.FEmpresa), (std::vector<std::string>{"OB1", "OB1"}));
    EXPECT_EQ(wCodigos("OKA_EMP_TC195SAI", c.FEmpresa), (std::vector<std::string>{"OB1"}));
    ConfereLivros();
  }
  EXPECT_EQ(wCodigos("OKA_EMP_TC195ENT", 1), (std::vector<std::string>{"OB1", "OB1"}));
}

TEST_F(ImportacaoSpedComplementos, ASecondRunOfTheFileAddsNoComplements) {
  const std::string wArq = Grava(Arquivo("12345678000195"));
  Importador(1, wArq)->Execute();
  const auto wAntes = Complementos(1);
  {
    auto w = Importador(1, wArq);
    teste::ExecutaSpedAssistida(*w);
  }
  EXPECT_EQ(Complementos(1), wAntes);
  EXPECT_EQ(Complementos(1).at("C197E"), cEsperados.at("C197E"));
  ConfereLivros();
}

// A C170 line: item number, item code, value and CFOP.
std::string C170(const std::string& prNum, const std::string& prItem, const std::string& prValor,
                 const std::string& prCFOP) {
  std::vector<std::string> f(38);
  f[0] = "C170";
  f[1] = prNum;
  f[2] = prItem;
  f[3] = "ITEM " + prItem;
  f[4] = "1";
  f[5] = "UN";
  f[6] = prValor;
  f[7] = "0";
  f[8] = "0";
  f[9] = "000";
  f[10] = prCFOP;
  f[12] = prValor;
  f[13] = "18,00";
  f[14] = "0";
  return Linha(f);
}

TEST_F(ImportacaoSpedComplementos, ProductLineComplementsHangOnTheLineTheyNameAndAreStored) {
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (1, 202401, "
      "'TRUE', 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TTABINFAD56 (BDORDEM56, BDCODINFAD56, BDDESCRICAO) VALUES (9001, 'PE000001', 'Incentivo')");
  const std::vector<std::string> wLinhas = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|PRODUTO UM|||UN|00|22030000||||",
      "|0200|P2|PRODUTO DOIS|||UN|00|22030000||||",
      "|0990|6|",
      "|C001|0|",
      // An entry: a tank and a medicine batch on its line, and an information code outside PE.
      C100("0", "10", Chave(10), "05032024", "60,00"),
      C170("1", "P1", "60,00", "1102"),
      Linha({"C171", "3", "1500,5"}),
      Linha({"C173", "LOTE-1", "2", "01012024", "31122025", "0", "1", "30,00"}),
      Linha({"C177", "PE000001", ""}),
      C190("1102", "60,00"),
      // An exit of two lines: the last line's C176 and C186, and a C185 of the first line.
      C100("1", "20", Chave(20), "06032024", "110,00"),
      C170("1", "P1", "60,00", "5102"),
      C170("2", "P2", "50,00", "5102"),
      Linha({"C176", "55", "77", "1", "01022024", "F1", "2", "10,00", "12,00"}),
      Linha({"C173", "LOTE-2", "1", "01012024", "31122025", "0", "1", "25,00"}),
      Linha({"C185", "1", "P1", "000", "5102", "1", "1", "UN", "60", "10", "10", "0", "0", "0", "0", "0", "0", "0"}),
      Linha({"C186", "2", "P2", "000", "5102", "1", "1", "UN", "55", "1", "99", Chave(99), "01022024", "1", "50", "9", "0",
             "0", "0"}),
      C190("5102", "110,00"),
      "|C990|16|",
      "|9999|24|"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto w = Importador(1, Grava(wLinhas));
    for (auto& c : FCaixas) c->SetChecked(true);
    TInconsistencias_KVT* l = w->GetInconsistenciasKVT();
    if (wVez == 1) {
      teste::VerificaNotasLancadasSped(*w);
    }
    w->Execute();
    // Each row with the item code of the product line it hangs on.
    auto wDaLinha = [this](const char* prProdutos, const char* prTabela, const std::string& prColunas) {
      return Linhas(std::string("SELECT C.BDCODSAIDA, ") + prColunas + " FROM " + prTabela + " T JOIN " + prProdutos +
                    " P ON P.BDCODEMP = T.BDCODEMP AND P.BDCHAVE = T.BDCHAVE AND P.BDORDEM = T.BDORDEM AND P.BDORDEMPRO = "
                    "T.BDORDEMPRO JOIN TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND C.BDCODPROD = P.BDCODPROD WHERE "
                    "T.BDCODEMP = 1 ORDER BY 1, 2");
    };
    EXPECT_EQ(wDaLinha("OKA_EMP_TMOVPROENT", "OKA_EMP_TC171ENT", "T.BDNUMTANQUE, CAST(T.BDQTDEVOLUME AS NUMERIC(18,1))"),
              std::vector<std::string>{"P1|3|1500,5"}) << wVez;
    EXPECT_EQ(wDaLinha("OKA_EMP_TMOVPROENT", "OKA_EMP_TOPMEDENT", "T.BDNRLOTE, CAST(T.BDVLRMAXMED AS NUMERIC(18,2))"),
              std::vector<std::string>{"P1|LOTE-1|30"}) << wVez;
    EXPECT_EQ(wDaLinha("OKA_EMP_TMOVPROSAI", "OKA_EMP_TOPMEDSAI", "T.BDNRLOTE, CAST(T.BDVLRMAXMED AS NUMERIC(18,2))"),
              std::vector<std::string>{"P2|LOTE-2|25"}) << wVez;
    EXPECT_EQ(wDaLinha("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSTC176", "T.BDNUM_DOC_ULT_E, T.BDCODTER"),
              std::vector<std::string>{"P2|77|45"}) << wVez;
    EXPECT_EQ(wDaLinha("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVC185_1250", "CAST(T.BDQTDCONVERTIDA AS NUMERIC(18,2))"),
              std::vector<std::string>{"P1|1"}) << wVez;
    EXPECT_EQ(wDaLinha("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVC186_1250", "CAST(T.BDQTDCONVERTIDA AS NUMERIC(18,2))"),
              std::vector<std::string>{"P2|1"}) << wVez;
    // The information code of a company outside PE is told and not stored.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENTC177"), 0);
    if (wVez == 0) {
      int wAvisos = 0;
      for (const std::string& t : l->LinhasExibicao())
        if (t.find("\"PE000001\" não configurada nos Incentivos Fiscais!") != std::string::npos) ++wAvisos;
      EXPECT_EQ(wAvisos, 1) << ::testing::PrintToString(l->LinhasExibicao());
    }
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedComplementos, OnlyAnRSCompanyWithAConfigurationPreparesTheAnticipationOfEntriesFrom2023) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) VALUES (7, 'Gaúcha', "
      "3550308, 23, '11.111.111/0001-91', 0)");
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP) VALUES (8, 'Gaúcha sem configuração', "
      "3550308, 23, '22.222.222/0001-91')");
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED) VALUES (9, 'Paulista', "
      "3550308, 26, '33.333.333/0001-91', 0)");
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ, FInicio, FFim, FData;
    bool FPrepara;
  };
  const std::vector<TCaso> wCasos = {{7, "11111111000191", "01012023", "31012023", "01012023", true},
                                     {7, "11111111000191", "01122022", "31122022", "31122022", false},
                                     {8, "22222222000191", "01012023", "31012023", "01012023", false},
                                     {9, "33333333000191", "01012023", "31012023", "01012023", false}};
  for (const TCaso& c : wCasos) {
    const std::vector<std::string> wLinhas = {
        "|0000|017|0|" + c.FInicio + "|" + c.FFim + "|EMPRESA TESTE|" + c.FCNPJ + "||RS|123|3550308||A|1|",
        "|0001|0|",
        "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
        "|0990|3|",
        "|C001|0|",
        C100("0", "10", Chave(10), c.FData, "100,00"),
        C190("1102", "100,00"),
        "|C990|3|",
        "|9999|9|"};
    auto w = Importador(c.FEmpresa, Grava(wLinhas));
    const int wAno = std::stoi(c.FInicio.substr(4)), wMes = std::stoi(c.FInicio.substr(2, 2));
    w->SetDataIni(EncodeDate(wAno, wMes, 1));
    w->SetDataFim(EncodeDate(wAno, wMes, 31));
    TImportacaoSpedMGR* i = w.get();
    std::vector<bool> wRespostas;
    w->SetHandlerRegistro("C190", [i, &wRespostas] {
      i->SetDadosC190();
      wRespostas.push_back(i->GeraAntecipacaoC195C197());
    });
    w->Execute();
    EXPECT_EQ(wRespostas, std::vector<bool>{c.FPrepara}) << c.FEmpresa << " " << c.FData;
  }
}

TEST_F(ImportacaoSpedComplementos, MinasGeraisSTAdjustmentsMoveOntoTheEntrysLastItemLine) {
  SQL("INSERT INTO TUF (BDCODUF, BDSIGLAUF) SELECT 11, 'MG' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TUF "
      "WHERE BDCODUF = 11)");
  SQL("UPDATE TEMPRESAS SET BDCODUF = 11 WHERE BDCODEMP = 1");
  struct TCaso {
    const char* FNome;
    std::vector<std::string> FAjustes;
    std::string FLinha;  // ST base and non-taxed ST of the last item line
  };
  auto wAjuste = [](const char* prCodigo, const char* prBase, const char* prValor) {
    return Linha({"C197", prCodigo, "Ajuste", "", prBase, "18,00", prValor, "0"});
  };
  const std::vector<TCaso> wCasos = {
      {"two adjustments of one observation add up",
       {wAjuste("MG71010501", "100,00", "10,00"), wAjuste("mg71010501", "50,00", "5,00")},
       "150|15"},
      {"another code leaves the line", {wAjuste("MG10000001", "100,00", "10,00")}, "0|0"},
      {"a code without base nor value leaves the line", {wAjuste("MG71000501", "0", "0")}, "0|0"}};
  int wNumero = 30;
  for (const TCaso& c : wCasos) {
    ++wNumero;  // before the list: the elements' initialisers are sequenced, a call's arguments are not
    std::vector<std::string> wLinhas = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||MG|123|3550308||A|1|",
                                        "|0001|0|",
                                        "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                        "|0460|OB1|OBSERVACAO DO ARQUIVO|",
                                        "|0990|4|",
                                        "|C001|0|",
                                        C100("0", std::to_string(wNumero), Chave(wNumero), "05032024", "100,00"),
                                        C190("1403", "100,00"),
                                        Linha({"C195", "OB1", "Substituição tributária"})};
    wLinhas.insert(wLinhas.end(), c.FAjustes.begin(), c.FAjustes.end());
    wLinhas.push_back("|C990|5|");
    wLinhas.push_back("|9999|11|");
    Importador(1, Grava(wLinhas))->Execute();
    EXPECT_EQ(Linhas("SELECT CAST(COALESCE(I.BDBASEST, 0) AS NUMERIC(18,2)), CAST(COALESCE(I.BDVALNTRIBST, 0) AS "
                     "NUMERIC(18,2)) FROM OKA_EMP_TMOVENTITENS I JOIN OKA_EMP_TMOVENT H ON H.BDCODEMP = I.BDCODEMP AND "
                     "H.BDCHAVE = I.BDCHAVE WHERE H.BDNUMDOCINI = " + std::to_string(wNumero)),
              std::vector<std::string>{c.FLinha})
        << c.FNome;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TC197ENT T JOIN OKA_EMP_TMOVENT H ON H.BDCODEMP = T.BDCODEMP AND "
                    "H.BDCHAVE = T.BDCHAVE WHERE H.BDNUMDOCINI = " + std::to_string(wNumero)),
              static_cast<int>(c.FAjustes.size()))
        << c.FNome;
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedComplementos, ACouponNumberThatIsNoNumberStopsTheRunAndStoresNothing) {
  std::vector<std::string> wLinhas = Arquivo("12345678000195");
  for (std::string& l : wLinhas)
    if (l.rfind("|C116|", 0) == 0) l = Linha({"C116", "59", "900001", Chave(777), "3A1", "03032024"});
  auto w = Importador(1, Grava(wLinhas));
  TInconsistencias_KVT* l = w->GetInconsistenciasKVT();
  w->Execute();
  bool wErro = false;
  for (const std::string& t : l->LinhasExibicao()) wErro = wErro || t.find("3A1") != std::string::npos;
  EXPECT_TRUE(wErro) << ::testing::PrintToString(l->LinhasExibicao());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAIINFCOM_TEMP"), 0);
  ConfereLivros();
}

// An exit whose collection place names a stored participant and whose delivery place a participant
// the file adds, and whose product line's C176 names both: after the confirmation each row names
// each participant by the code it is stored under, attended and unattended, in another company,
// with a participant an earlier run stored, and a second run adds nothing.
TEST_F(ImportacaoSpedComplementos, PlacesAndWithholdingsNameTheirParticipantsByTheirStoredCodes) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  auto wArquivo = [](const std::string& prCNPJ, const std::string& prNovo, int prNumero) {
    const std::string n = std::to_string(prNumero);
    return std::vector<std::string>{
        "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
        "|0001|0|",
        "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
        "|0150|F2|DISTRIBUIDORA NOVA|1058|" + prNovo + "||222|3304557||RUA B|2||CENTRO|",
        "|0190|UN|UNIDADE|",
        "|0200|P1|PRODUTO UM|||UN|00|22030000||||",
        "|0990|6|",
        "|C001|0|",
        C100("1", n, Chave(prNumero), "06032024", "60,00"),
        Linha({"C110", "", "Entrega em outro endereço"}),
        Linha({"C115", "0", "11222333000181", "111", "", "3550308", prNovo, "222", "", "3304557"}),
        C170("1", "P1", "60,00", "5102"),
        Linha({"C176", "55", "77", "1", "01022024", "F2", "2", "10,00", "12,00", Chave(77), "1", "10,00", "18,00", "0",
               "1,80", "18,00", "0,50", "1", "1", Chave(88), "F1", "1", "88", "1", "0", "", "0,10"}),
        C190("5102", "60,00"),
        "|C990|7|",
        "|9999|15|"};
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ, FNovo, FNovoMascara;
    TModo FModo;
    int FNumero;
  };
  for (const TCaso& c : std::vector<TCaso>{
           {"com revisão", 1, "12345678000195", "33444555000181", "33.444.555/0001-81", mdRevisao, 40},
           {"sem tela", 4, "98765432000198", "55666777000181", "55.666.777/0001-81", mdComando, 41},
           {"agendador", 1, "12345678000195", "66777888000181", "66.777.888/0001-81", mdAgendador, 44},
           // Participants an earlier run stored.
           {"gravado antes, com revisão", 4, "98765432000198", "33444555000181", "33.444.555/0001-81", mdRevisao, 42},
           {"gravado antes, sem tela", 1, "12345678000195", "55666777000181", "55.666.777/0001-81", mdComando, 43},
           {"gravado antes, agendador", 4, "98765432000198", "66777888000181", "66.777.888/0001-81", mdAgendador,
            45}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = Grava(wArquivo(c.FCNPJ, c.FNovo, c.FNumero));
    const std::string wNum = std::to_string(c.FNumero);
    auto wDoDocumento = [&](const char* prTabela, const std::string& prColunas) {
      std::vector<std::string> r;
      for (const std::string& l : Filhos("OKA_EMP_TMOVSAI", prTabela, prColunas, c.FEmpresa))
        if (l.rfind(wNum + "|", 0) == 0) r.push_back(l);
      return r;
    };
    for (int wVez = 0; wVez < 2; ++wVez) {
      Executa(c.FEmpresa, wArq, c.FModo);
      const auto wNovo = Linhas("SELECT BDCODTER FROM TTERCEIRO WHERE BDCGCTER = '" + c.FNovoMascara + "'");
      ASSERT_EQ(wNovo.size(), 1u) << wVez;
      const std::string n = wNovo[0];
      EXPECT_EQ(wDoDocumento("OKA_EMP_TMOVSAILOCCOL", "T.BDORDEMLOCCOL, T.BDCODTERCOLETA, T.BDCODTERENTREGA"),
                (std::vector<std::string>{wNum + "|1|45|" + n}))
          << wVez;
      EXPECT_EQ(wDoDocumento("OKA_EMP_TMOVSTC176", "T.BDORDEMC176, T.BDCODTER, T.BDCODTER_NFE, T.BDNUM_DOC_ULT_E"),
                (std::vector<std::string>{wNum + "|1|" + n + "|45|77"}))
          << wVez;
      ConfereLivros();
    }
  }
  for (const char* m : {"33.444.555/0001-81", "55.666.777/0001-81", "66.777.888/0001-81"})
    EXPECT_EQ(Linhas(std::string("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '") + m + "'"),
              (std::vector<std::string>{"1"}));
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAILOCCOL_TEMP"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSTC176_TEMP"), 0);
}

// What only the end of the file completes (here the Simples Nacional bases of an exit) is completed
// by the command's run without a screen as by the attended run and the scheduler's: the same file
// stores the same rows in either company, and a second run adds none.
TEST_F(ImportacaoSpedComplementos, TheCommandsRunCompletesTheFileAsTheOtherRunsDo) {
  SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE'");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
      "BDCODBASESN, BDPREPONDERANTE) VALUES (1, 5102000, 1, 5, 1, 'TRUE') MATCHING (BDCODPLANOCONFSN, BDCODNAT, "
      "BDCODATIVSIMPNAC, BDCODCONFSN)");
  auto wArquivo = [](const std::string& prCNPJ, int prNumero) {
    return std::vector<std::string>{"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                    "|0001|0|",
                                    "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                    "|0990|3|",
                                    "|C001|0|",
                                    C100("1", std::to_string(prNumero), Chave(prNumero), "06032024", "150,00"),
                                    C190("5102", "150,00"),
                                    "|C990|3|",
                                    "|9999|10|"};
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
    TModo FModo;
    int FNumero;
  };
  for (const TCaso& c : std::vector<TCaso>{{"com revisão", 1, "12345678000195", mdRevisao, 60},
                                           {"sem tela", 4, "98765432000198", mdComando, 61},
                                           {"sem tela, outra empresa", 1, "12345678000195", mdComando, 62},
                                           {"agendador", 4, "98765432000198", mdAgendador, 63}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = Grava(wArquivo(c.FCNPJ, c.FNumero));
    for (int wVez = 0; wVez < 2; ++wVez) {
      Executa(c.FEmpresa, wArq, c.FModo);
      EXPECT_EQ(Linhas("SELECT S.BDORDEM, S.BDCODATIVSIMPNAC, S.BDCODCONFSN, S.BDCODBASESN FROM OKA_EMP_TMOVSAISN S "
                       "JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = S.BDCODEMP AND H.BDCHAVE = S.BDCHAVE WHERE S.BDCODEMP = " +
                       std::to_string(c.FEmpresa) + " AND H.BDNUMDOCINI = " + std::to_string(c.FNumero) + " ORDER BY 1"),
                (std::vector<std::string>{"1|1|5|1"}))
          << wVez;
      ConfereLivros();
    }
  }
}

// The tax values as read of an exit's product lines name the code of their unit (a stored one, one
// the file's 0190 adds written in small letters) whichever run reads the file: attended, the
// command's, the scheduler's (whose completion fills the codes still missing); two companies, twice.
TEST_F(ImportacaoSpedComplementos, TheLinesAsReadNameTheCodeOfTheirUnitInEveryRun) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  auto wItem = [](const std::string& prNum, const std::string& prUnidade, const std::string& prCFOP) {
    std::string l = C170(prNum, "P1", "10,00", prCFOP);
    return l.replace(l.find("|UN|"), 4, "|" + prUnidade + "|");
  };
  auto wArquivo = [&](const std::string& prCNPJ, int prNumero, const std::string& prNova) {
    return std::vector<std::string>{"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                    "|0001|0|",
                                    "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                    "|0190|UN|UNIDADE|",
                                    "|0190|" + prNova + "|CAIXA|",
                                    "|0200|P1|PRODUTO UM|||UN|00|22030000||||",
                                    "|0990|7|",
                                    "|C001|0|",
                                    C100("0", std::to_string(prNumero), Chave(prNumero), "05032024", "30,00"),
                                    wItem("1", "UN", "1102"),
                                    wItem("2", prNova, "1102"),
                                    wItem("3", LowerCase(prNova), "1102"),
                                    C190("1102", "30,00"),
                                    C100("1", std::to_string(prNumero + 1), Chave(prNumero + 1), "06032024", "20,00"),
                                    wItem("1", LowerCase(prNova), "5102"),
                                    wItem("2", "UN", "5102"),
                                    C190("5102", "20,00"),
                                    "|C990|11|",
                                    "|9999|19|"};
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ, FNova;
    TModo FModo;
    int FNumero;
  };
  for (const TCaso& c : std::vector<TCaso>{{"com revisão", 1, "12345678000195", "CXA", mdRevisao, 70},
                                           {"agendador", 4, "98765432000198", "PCT", mdAgendador, 72},
                                           {"sem tela", 4, "98765432000198", "FRD", mdComando, 74},
                                           {"agendador, unidade gravada antes", 1, "12345678000195", "FRD",
                                            mdAgendador, 76}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = Grava(wArquivo(c.FCNPJ, c.FNumero, c.FNova));
    for (int wVez = 0; wVez < 2; ++wVez) {
      Executa(c.FEmpresa, wArq, c.FModo);
      // The abbreviation of the unit each exit line's code names.
      EXPECT_EQ(Linhas("SELECT UPPER(O.BDAPEUNIMED), COALESCE(U.BDAPEUNIMED, 'sem unidade') FROM "
                       "OKA_EMP_TMOVPROSAIIMPORI O JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = O.BDCODEMP AND H.BDCHAVE = "
                       "O.BDCHAVE LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = O.BDCODUNIMED WHERE O.BDCODEMP = " +
                       std::to_string(c.FEmpresa) + " AND H.BDNUMDOCINI = " + std::to_string(c.FNumero + 1) +
                       " ORDER BY 1"),
                (std::vector<std::string>{c.FNova + "|" + c.FNova, "UN|UN"}))
          << wVez;
      ConfereLivros();
    }
  }
  EXPECT_EQ(Linhas("SELECT BDAPEUNIMED, COUNT(*) FROM TUNIDADEMEDIDA WHERE BDAPEUNIMED IN ('UN', 'CXA', 'PCT', 'FRD') "
                   "GROUP BY 1 ORDER BY 1"),
            (std::vector<std::string>{"CXA|1", "FRD|1", "PCT|1", "UN|1"}));
}

}  // namespace ImportacaoSpedComplementosTest_
