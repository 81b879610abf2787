// Document headers, product lines, participants and the key check of the SPED importer, on small
// files written here, run through the importer as the host runs it and confirmed through the
// review without a screen: the shares of a document's freight, insurance, expenses and FCP over its
// product lines, the CEST of the product and the product of a quoted item code; cancelled documents
// with the default participant, date and nature; the participant of each document resolved anew;
// the check of keys already entered; a second run and another company.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/MaskEdit_Search.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedHandlersTest_ {

// A register line of bar-separated fields.
constexpr auto& Linha = teste::LinhaSpedTeste;

std::string Chave(int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("3524031234567800019555001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// What the key check of a run found, against the keys of the documents prNotas (as the check keeps
// them: masked, in order).
void ConfereChavesAchadas(const TImportacaoSpedMGR& prRun, const std::vector<int>& prNotas, const std::string& prCaso) {
  std::vector<std::string> wEsperadas;
  for (int n : prNotas) wEsperadas.push_back(TChaveNFE::GetMask(Chave(n)));
  std::sort(wEsperadas.begin(), wEsperadas.end());
  EXPECT_EQ(std::vector<std::string>(prRun.FChavesNFeDuplicada.begin(), prRun.FChavesNFeDuplicada.end()), wEsperadas)
      << prCaso;
}

// A C100 line: side, issuer, participant, situation, number, key, date, document total, goods,
// freight, insurance and other expenses.
std::string C100(const std::string& prOper, const std::string& prEmit, const std::string& prPart,
                 const std::string& prSit, const std::string& prNum, const std::string& prChave,
                 const std::string& prData, const std::string& prTotal, const std::string& prMerc,
                 const std::string& prFrete = "0", const std::string& prSeguro = "0", const std::string& prOutras = "0") {
  return Linha({"C100", prOper, prEmit, prPart, "55", prSit, "1", prNum, prChave, prData, prData, prTotal, "0", "0",
                "0", prMerc, "0", prFrete, prSeguro, prOutras, "0", "0", "0", "0", "0", "0", "0", "0", "0"});
}

// A C170 line: item number, item code, value, CST, CFOP, ICMS base, rate and value.
std::string C170(const std::string& prNum, const std::string& prItem, const std::string& prValor,
                 const std::string& prCST, const std::string& prCFOP, const std::string& prBase,
                 const std::string& prAliq, const std::string& prICMS = "0") {
  std::vector<std::string> f(38);
  f[0] = "C170";
  f[1] = prNum;
  f[2] = prItem;
  f[3] = "ITEM";
  f[4] = "1";
  f[5] = "UN";
  f[6] = prValor;
  f[7] = "0";
  f[8] = "0";
  f[9] = prCST;
  f[10] = prCFOP;
  f[12] = prBase;
  f[13] = prAliq;
  f[14] = prICMS;
  return Linha(f);
}

std::string C190(const std::string& prCST, const std::string& prCFOP, const std::string& prAliq,
                 const std::string& prValor, const std::string& prBase) {
  return Linha({"C190", prCST, prCFOP, prAliq, prValor, prBase, "0", "0", "0", "0", "0", ""});
}

std::string Abertura(const std::string& prCNPJ) {
  return "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|";
}

class ImportacaoSpedHandlers : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedHandlers() : TExecucaoSpedTeste("sped-handlers") {}

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    teste::FornecedorSpedTeste(Con());
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Notas canceladas', "
        "'55.666.777/0001-10', '222', 3550308)");
    teste::NaturezasSpedTeste(Con(), {1102000, 5102000});
  }
  // The reviews confirm headless; the first one opened while prFeita is false runs prOutra (another
  // run, confirmed inside the open review) before confirming.
  void OutraDentroDaRevisao(bool& prFeita, std::function<void()> prOutra) {
    const TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &FRetidas);
    TPackagesUtil::RegistraTela(teste::cTelaRevisaoSped, [&prFeita, prOutra, wConfirma](const TPedidoTela& p) {
      if (!prFeita) {
        prFeita = true;
        prOutra();
      }
      wConfirma(p);
    });
  }

  // An attended run of March 2024 with every option on; the review confirms without a screen.
  // A file of company 1 whose exits are the notes prNotas (each with its own key), of one registered
  // supplier, each of one C190.
  std::string ArquivoDeNotas(const std::vector<int>& prNotas) {
    std::vector<std::string> w = {Abertura("12345678000195"), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0990|3|", "|C001|0|"};
    for (int n : prNotas) {
      w.push_back(C100("1", "0", "F1", "00", std::to_string(n), Chave(n), "05032024", "100,00", "100,00"));
      w.push_back(C190("000", "5102", "18,00", "100,00", "100,00"));
    }
    w.push_back("|C990|" + std::to_string(prNotas.size() * 2 + 2) + "|");
    w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
    return Grava(w);
  }
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    return teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                      FCaixas);
  }

  // Product lines of a company: number, item order, freight, insurance, expenses, FCP, CEST and the
  // item code of the product.
  std::vector<std::string> Produtos(const char* prCabecalho, const char* prProdutos, int prEmp) {
    return Linhas(std::string("SELECT CAST(H.BDNUMDOCINI AS INTEGER), P.BDORDEMPRO, CAST(P.BDVLRFRETE AS "
                              "NUMERIC(18,2)), CAST(P.BDVLRSEGURO AS NUMERIC(18,2)), CAST(P.BDVLRDESPACESSORIA AS "
                              "NUMERIC(18,2)), CAST(P.BDVLRFCP AS NUMERIC(18,2)), P.BDCODCEST, C.BDCODSAIDA FROM ") +
                  prProdutos + " P JOIN " + prCabecalho +
                  " H ON H.BDCODEMP = P.BDCODEMP AND H.BDCHAVE = P.BDCHAVE LEFT JOIN TCADPRO_VINC C ON C.BDCODEMP = "
                  "P.BDCODEMP AND C.BDCODPROD = P.BDCODPROD WHERE P.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, P.BDORDEM, 2");
  }

  // A run of a file as its host runs it. Attended: the keys checked first, then the file, whose
  // review confirms without a screen. Unattended (the scheduler): the run completes its own session
  // and the review utility it hands confirms it afterwards.
  void Executa(int prEmpresa, const std::string& prArquivo, bool prAssistida, bool prContribuicoes = false) {
    auto w = Importador(prEmpresa, prArquivo);
    if (prContribuicoes) {
      w->SetTipoSped(SpedEFD);
      w->SetIsSpedContribuicoes(true);
    }
    if (prAssistida) {
      teste::ExecutaSpedAssistida(*w);
      return;
    }
    teste::ConfirmaSpedAgendada(*w, prEmpresa, FRetidas);
  }
};

// ---- Product lines ---------------------------------------------------------------------------------

std::vector<std::string> ArquivoProdutos(const std::string& prCNPJ) {
  return {Abertura(prCNPJ),
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0190|UN|UNIDADE|",
          "|0200|P1|PRODUTO UM|7891234567895||UN|00|22030000||||0|0100100|",
          "|0200|P2|PRODUTO DOIS|||UN|00|22030000|||||",
          "|0200|\"P3\"|PRODUTO TRES|||UN|00|22030000|||||",
          "|0990|7|",
          "|C001|0|",
          // Freight 10,00 and insurance 10,00 over three lines of 100,00.
          C100("0", "1", "F1", "00", "50", Chave(50), "05032024", "320,00", "300,00", "10,00", "10,00"),
          C170("1", "P1", "100,00", "000", "1102", "100,00", "18,00"),
          C170("2", "P2", "100,00", "000", "1102", "100,00", "18,00"),
          C170("3", "\"P3\"", "100,00", "000", "1102", "100,00", "18,00"),
          C190("000", "1102", "18,00", "320,00", "300,00"),
          // No goods to share the freight by: the last line takes it whole.
          C100("0", "1", "F1", "00", "51", Chave(51), "05032024", "10,00", "0", "10,00"),
          C170("1", "P2", "0", "000", "1102", "0", "0"),
          C170("2", "P2", "0", "000", "1102", "0", "0"),
          C190("000", "1102", "0", "10,00", "0"),
          // Document total equal to the goods: other expenses of 30,00 leave the base (270,00).
          C100("1", "0", "F1", "00", "60", Chave(60), "06032024", "300,00", "300,00", "0", "0", "30,00"),
          C170("1", "P1", "100,00", "000", "5102", "100,00", "18,00"),
          C170("2", "P2", "100,00", "000", "5102", "100,00", "18,00"),
          C170("3", "P2", "100,00", "000", "5102", "100,00", "18,00"),
          C190("000", "5102", "18,00", "300,00", "300,00"),
          // FCP 5,00 of a one-line key, then 10,00 of a two-line key (bases 100,00 and 50,00).
          C100("1", "0", "F1", "00", "61", Chave(61), "06032024", "250,00", "250,00"),
          C170("1", "P1", "100,00", "000", "5102", "100,00", "18"),
          C170("2", "P2", "100,00", "000", "5102", "100,00", "12,00"),
          C170("3", "P2", "50,00", "000", "5102", "50,00", "12,00"),
          C190("000", "5102", "18,00", "100,00", "100,00"),
          "|C191|5,00|0|0|",
          C190("000", "5102", "12,00", "150,00", "150,00"),
          "|C191|10,00|0|0|",
          "|C990|24|",
          "|9999|34|"};
}

// An amount the document does not have is 0 on its lines, as on the lines of its note by XML.
const std::vector<std::string> cProdutosEntrada = {
    "50|1|3,33|3,33|0|0|100100|P1", "50|2|3,33|3,33|0|0|null|P2", "50|3|3,34|3,33|0|0|null|P3",
    "51|1|0|0|0|0|null|P2",         "51|2|10|0|0|0|null|P2"};
const std::vector<std::string> cProdutosSaida = {
    "60|1|0|0|11,11|0|100100|P1", "60|2|0|0|11,11|0|null|P2", "60|3|0|0|7,78|0|null|P2",
    "61|1|0|0|0|5|100100|P1",     "61|2|0|0|0|6,67|null|P2",  "61|3|0|0|0|3,33|null|P2"};

TEST_F(ImportacaoSpedHandlers, ProductLinesShareTheDocumentsAmountsTwiceAndForAnotherCompany) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195"}, {1, "12345678000195"}, {4, "98765432000198"}}) {
    const std::string wArq = Grava(ArquivoProdutos(c.FCNPJ));
    {
      // As the host: the keys first, then the file.
      auto w = Importador(c.FEmpresa, wArq);
      teste::ExecutaSpedAssistida(*w);
    }
    EXPECT_EQ(Produtos("OKA_EMP_TMOVENT", "OKA_EMP_TMOVPROENT", c.FEmpresa), cProdutosEntrada) << c.FEmpresa;
    EXPECT_EQ(Produtos("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVPROSAI", c.FEmpresa), cProdutosSaida) << c.FEmpresa;
    ConfereLivros();
  }
  EXPECT_EQ(Produtos("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVPROSAI", 1), cProdutosSaida);
}

// ---- Document headers ------------------------------------------------------------------------------

TEST_F(ImportacaoSpedHandlers, CancelledDocumentsTakeTheDefaultParticipantDateAndNature) {
  auto Arquivo = [&](const std::string& prCNPJ) {
    return Grava({Abertura(prCNPJ), "|0001|0|",
                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|", "|0990|3|",
                  "|C001|0|", C100("1", "0", "F1", "00", "70", Chave(70), "05032024", "100,00", "100,00"),
                  C190("000", "5102", "18,00", "100,00", "100,00"),
                  // Cancelled without participant nor dates: an exit and an entry.
                  C100("1", "0", "", "02", "71", Chave(71), "", "0", "0"),
                  C100("0", "0", "", "02", "72", Chave(72), "", "0", "0"),
                  // A late exit of February: issued, for the books, at the period's end, cancelled on its date.
                  C100("1", "0", "F1", "01", "73", Chave(73), "10022024", "50,00", "50,00"),
                  C190("000", "5102", "18,00", "50,00", "50,00"), "|C990|8|", "|9999|13|"});
  };
  // Side, number, participant, issue date, cancellation date; item lines: number, nature.
  auto Cabecalhos = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("SELECT 'E', CAST(BDNUMDOCINI AS INTEGER), BDCODTER, BDDATAEMISSAO, BDDATACANC, BDCODSITNF FROM "
                  "OKA_EMP_TMOVENT WHERE BDCODEMP = " + e + " UNION ALL SELECT 'S', CAST(BDNUMDOCINI AS INTEGER), "
                  "BDCODTER, BDDATAEMISSAO, BDDATACANC, BDCODSITNF FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " + e +
                  " ORDER BY 1, 2");
  };
  auto Itens = [&](int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), I.BDCODNAT FROM OKA_EMP_TMOVENTITENS I JOIN OKA_EMP_TMOVENT H "
                  "ON H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE WHERE I.BDCODEMP = " + e +
                  " UNION ALL SELECT CAST(H.BDNUMDOCINI AS INTEGER), I.BDCODNAT FROM OKA_EMP_TMOVSAIITENS I JOIN "
                  "OKA_EMP_TMOVSAI H ON H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE WHERE I.BDCODEMP = " + e +
                  " ORDER BY 1, 2");
  };
  const std::vector<std::string> cCabecalhos = {
      "E|72|46|05/03/2024|null|2", "S|70|45|05/03/2024|null|0", "S|71|46|05/03/2024|null|2",
      "S|73|45|31/03/2024|10/02/2024|1"};
  const std::vector<std::string> cItens = {"70|5102000", "71|5102000", "72|1102000", "73|5102000"};
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195"}, {1, "12345678000195"}, {4, "98765432000198"}}) {
    auto w = Importador(c.FEmpresa, Arquivo(c.FCNPJ));
    TEdit_Codigo_Search_KVT wCanceladas(nullptr);
    wCanceladas.SetText("46");
    w->SetEditCodTerNotasCanc(&wCanceladas);
    TMaskEdit_Search wNatureza(nullptr);
    wNatureza.SetText("5102000");
    w->SetEditCodNatNotasCanc(&wNatureza);
    teste::ExecutaSpedAssistida(*w);
    EXPECT_EQ(Linhas("SELECT CAST(BDCODCID AS INTEGER) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " +
                     std::to_string(c.FEmpresa) + " AND BDNUMDOCINI = 71"),
              std::vector<std::string>{"3550308"});
    EXPECT_EQ(Cabecalhos(c.FEmpresa), cCabecalhos) << c.FEmpresa;
    EXPECT_EQ(Itens(c.FEmpresa), cItens) << c.FEmpresa;
    ConfereLivros();
  }
}

// ---- Participants --------------------------------------------------------------------------------

// The participant of each document is resolved anew: one not found after one found keeps neither its
// CNPJ nor its registration; the first 0150 line of a code names it, a line without CNPJ and CPF is
// registered without document; a model 65 note without participant takes the one of its edit, or
// none when the edit is empty.
TEST_F(ImportacaoSpedHandlers, EachDocumentResolvesItsParticipantAnew) {
  struct TVisto {
    int FCod;
    std::string FCNPJ, FIE;
    bool operator==(const TVisto&) const = default;
  };
  for (bool wEdit65 : {true, false}) {
    auto w = Importador(1, Grava({Abertura("12345678000195"), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0150|F1|OUTRO DO MESMO CODIGO|1058|99888777000282||999|3550308||RUA B|2||CENTRO|",
                                  "|0150|F9|SEM DOCUMENTO|1058|||||||||", "|0990|5|", "|C001|0|",
                                  "|C100|0|1|F1|55|00|1|1||05032024|05032024|0|",
                                  "|C100|0|1|NAO|55|00|1|2||05032024|05032024|0|",
                                  "|C100|1|0||65|00|1|3||05032024|05032024|0|", "|C990|4|", "|9999|11|"}));
    TEdit_Codigo_Search_KVT e65(nullptr);
    if (wEdit65) e65.SetText("46");
    w->SetEditCodTerModelo65(&e65);
    TImportacaoSpedMGR* i = w.get();
    std::vector<TVisto> wVistos;
    w->SetHandlerRegistro("C100", [i, &wVistos] {
      i->SetParticipanteAtual(i->Campo(4), i->Campo(5));
      wVistos.push_back({i->FCodTerAtu, i->FCGCTerAtu, i->FIETerAtu});
    });
    w->Execute();
    const std::vector<TVisto> wEsperado = {{45, "11.222.333/0001-81", "111"}, {0, "", ""},
                                           wEdit65 ? TVisto{46, "55.666.777/0001-10", "222"} : TVisto{0, "", ""}};
    EXPECT_EQ(wVistos, wEsperado) << wEdit65;
    EXPECT_EQ(w->FParticipantesImportados["F1"], "11.222.333/0001-81");
    EXPECT_EQ(w->FParticipantesImportadosIE["F1"], "111");
    EXPECT_EQ(w->FParticipantesImportados["F9"], "");
  }
}

// ---- Key check -----------------------------------------------------------------------------------

TEST_F(ImportacaoSpedHandlers, TheKeyCheckFindsExactlyTheStoredKeysAndTellsAMalformedOneByItsLine) {
  const std::vector<std::string> wLinhas = {
      Abertura("12345678000195"), "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|", "|0990|3|", "|C001|0|",
      C100("1", "0", "F1", "00", "80", Chave(80), "05032024", "100,00", "100,00"),
      C190("000", "5102", "18,00", "100,00", "100,00"),
      C100("0", "1", "F1", "00", "81", "12345", "05032024", "100,00", "100,00"),
      C190("000", "1102", "18,00", "100,00", "100,00"), "|C990|6|", "|9999|11|"};
  const std::string wArq = Grava(wLinhas);
  auto Verifica = [&](int prEmp) {
    auto w = Importador(prEmp, wArq);
    w->SetVerificaNotasLancadas(true);
    w->Execute();
    std::vector<std::string> wAvisos;
    for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao())
      if (t.find("Chave de acesso inválida") != std::string::npos) wAvisos.push_back(t);
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TMP_CHAVES_VERIFICADAS_SPED").AsInteger(), 0);
    return std::make_pair(std::vector<std::string>(w->FChavesNFeDuplicada.begin(), w->FChavesNFeDuplicada.end()),
                          wAvisos.size());
  };
  // Nothing entered yet: no key is found, the malformed one is told (line 8).
  auto [wAntes, wAvisosAntes] = Verifica(1);
  EXPECT_TRUE(wAntes.empty());
  EXPECT_EQ(wAvisosAntes, 1u);
  bool wLinha8 = false;
  {
    auto w = Importador(1, wArq);
    w->SetVerificaNotasLancadas(true);
    w->Execute();
    for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao())
      wLinha8 = wLinha8 || t.find("linha 8: '12345'") != std::string::npos;
  }
  EXPECT_TRUE(wLinha8);
  // The file stored: exactly its exit's key is found, for that company only.
  Importador(1, wArq)->Execute();
  auto [wDepois, wAvisosDepois] = Verifica(1);
  EXPECT_EQ(wDepois, std::vector<std::string>{TChaveNFE::GetMask(Chave(80))});
  EXPECT_EQ(wAvisosDepois, 1u);
  std::vector<std::string> wOutra = wLinhas;
  wOutra[0] = Abertura("98765432000198");
  const std::string wArqOutra = Grava(wOutra);
  auto w4 = Importador(4, wArqOutra);
  w4->SetVerificaNotasLancadas(true);
  w4->Execute();
  EXPECT_TRUE(w4->FChavesNFeDuplicada.empty());
  ConfereLivros();
}

// The file's keys go to the check's work table in packets: a stored key of a later packet is found,
// and one of the file's keys past the first packets is not taken for a stored one.
TEST_F(ImportacaoSpedHandlers, TheKeyCheckFindsAStoredKeyOfALaterPacket) {
  auto wArquivo = [&](const std::vector<int>& prNotas) { return ArquivoDeNotas(prNotas); };
  Importador(1, wArquivo({2345}))->Execute();
  std::vector<int> wNotas;
  for (int n = 1; n <= 2600; ++n) wNotas.push_back(n);
  auto w = Importador(1, wArquivo(wNotas));
  w->SetVerificaNotasLancadas(true);
  w->Execute();
  EXPECT_EQ(std::vector<std::string>(w->FChavesNFeDuplicada.begin(), w->FChavesNFeDuplicada.end()),
            std::vector<std::string>{TChaveNFE::GetMask(Chave(2345))});
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TMP_CHAVES_VERIFICADAS_SPED").AsInteger(), 0);
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInteger(), 1);
  ConfereLivros();
}

// A stored entry's key and a stored exit's key are each found; a key stored for neither document is
// not, nor are the keys of another company.
TEST_F(ImportacaoSpedHandlers, TheKeyCheckFindsTheKeysOfStoredEntriesAndExitsOfTheCompany) {
  // Exit 80, entry 81 and, with prCom82, exit 82.
  auto wArquivo = [&](const std::string& prCNPJ, bool prCom82) {
    std::vector<std::string> a = {Abertura(prCNPJ), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0990|3|", "|C001|0|",
                                  C100("1", "0", "F1", "00", "80", Chave(80), "05032024", "100,00", "100,00"),
                                  C190("000", "5102", "18,00", "100,00", "100,00"),
                                  C100("0", "1", "F1", "00", "81", Chave(81), "05032024", "100,00", "100,00"),
                                  C190("000", "1102", "18,00", "100,00", "100,00")};
    if (prCom82) {
      a.push_back(C100("1", "0", "F1", "00", "82", Chave(82), "05032024", "100,00", "100,00"));
      a.push_back(C190("000", "5102", "18,00", "100,00", "100,00"));
    }
    a.push_back("|C990|" + std::to_string(a.size() - 3) + "|");
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return Grava(a);
  };
  // Notes 80 (an exit) and 81 (an entry) stored; 82 is not.
  Importador(1, wArquivo("12345678000195", false))->Execute();
  ASSERT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInteger(), 1);
  ASSERT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1").AsInteger(), 1);
  for (const auto& [wEmp, wCNPJ] : {std::pair{1, "12345678000195"}, std::pair{4, "98765432000198"}}) {
    auto w = Importador(wEmp, wArquivo(wCNPJ, true));
    w->SetVerificaNotasLancadas(true);
    w->Execute();
    const std::vector<std::string> wAchadas(w->FChavesNFeDuplicada.begin(), w->FChavesNFeDuplicada.end());
    if (wEmp == 1) {
      EXPECT_EQ(wAchadas, (std::vector<std::string>{TChaveNFE::GetMask(Chave(80)), TChaveNFE::GetMask(Chave(81))}));
    } else {
      EXPECT_TRUE(wAchadas.empty()) << ::testing::PrintToString(wAchadas);
    }
  }
  ConfereLivros();
}

// A stored key is found once however often the file gives it, for a cancelled document as for a kept
// one, for an entry as for an exit, and for its own company only.
TEST_F(ImportacaoSpedHandlers, TheKeyCheckFindsAStoredKeyGivenTwiceOrOfACancelledDocument) {
  auto wArquivo = [&](const std::string& prCNPJ, const std::vector<std::string>& prDocumentos) {
    std::vector<std::string> a = {Abertura(prCNPJ), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0990|3|", "|C001|0|"};
    a.insert(a.end(), prDocumentos.begin(), prDocumentos.end());
    a.push_back("|C990|" + std::to_string(a.size() - 3) + "|");
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return Grava(a);
  };
  // Stored for company 1: exit 80, entry 81, exit 83 cancelled.
  Importador(1, wArquivo("12345678000195",
                         {C100("1", "0", "F1", "00", "80", Chave(80), "05032024", "100,00", "100,00"),
                          C190("000", "5102", "18,00", "100,00", "100,00"),
                          C100("0", "1", "F1", "00", "81", Chave(81), "05032024", "100,00", "100,00"),
                          C190("000", "1102", "18,00", "100,00", "100,00"),
                          C100("1", "0", "", "02", "83", Chave(83), "", "0", "0")}))
      ->Execute();
  ASSERT_EQ(Linhas("SELECT BDCHAVENFE FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1 UNION ALL SELECT BDCHAVENFE FROM "
                   "OKA_EMP_TMOVENT WHERE BDCODEMP = 1 ORDER BY 1"),
            (std::vector<std::string>{Chave(80), Chave(81), Chave(83)}));
  // 84's key, stored nowhere, and 80's key each given by two documents, with stored keys between.
  const std::vector<std::string> wDocumentos = {
      C100("1", "0", "F1", "00", "84", Chave(84), "05032024", "100,00", "100,00"),
      C190("000", "5102", "18,00", "100,00", "100,00"),
      C100("1", "0", "F1", "00", "80", Chave(80), "05032024", "100,00", "100,00"),
      C190("000", "5102", "18,00", "100,00", "100,00"),
      C100("0", "1", "F1", "00", "81", Chave(81), "05032024", "100,00", "100,00"),
      C190("000", "1102", "18,00", "100,00", "100,00"),
      C100("1", "0", "", "02", "83", Chave(83), "", "0", "0"),
      C100("1", "0", "F1", "00", "86", Chave(84), "05032024", "100,00", "100,00"),
      C190("000", "5102", "18,00", "100,00", "100,00"),
      C100("1", "0", "F1", "00", "85", Chave(80), "05032024", "100,00", "100,00"),
      C190("000", "5102", "18,00", "100,00", "100,00")};
  const struct {
    int FEmpresa;
    const char* FCNPJ;
    std::vector<int> FAchadas;
  } cCasos[] = {{1, "12345678000195", {80, 81, 83}}, {4, "98765432000198", {}}};
  for (const auto& c : cCasos) {
    auto w = Importador(c.FEmpresa, wArquivo(c.FCNPJ, wDocumentos));
    w->SetVerificaNotasLancadas(true);
    w->Execute();
    ConfereChavesAchadas(*w, c.FAchadas, std::to_string(c.FEmpresa));
  }
  ConfereLivros();
}

// The check reads the keys of the lines the import reads, by its rules: the key of each register
// that gives one (a register in small letters too), none of a document the file's conference keeps
// out, none after a blank line before the end (which stops the reading, told by its line), and the
// blank lines that end the file skipped. Exits 80 to 84 are stored for company 1 only.
TEST_F(ImportacaoSpedHandlers, TheKeyCheckReadsTheKeysOfTheLinesTheImportReads) {
  auto wArquivo = [&](const std::string& prCNPJ, const std::vector<std::string>& prLinhas,
                      const std::vector<std::string>& prFim = {}) {
    std::vector<std::string> a = {Abertura(prCNPJ), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0990|3|", "|C001|0|"};
    a.insert(a.end(), prLinhas.begin(), prLinhas.end());
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    a.insert(a.end(), prFim.begin(), prFim.end());
    return Grava(a);
  };
  auto wNota = [&](int n, const std::string& prData = "05032024") {
    return std::vector<std::string>{C100("1", "0", "F1", "00", std::to_string(n), Chave(n), prData, "100,00", "100,00"),
                                    C190("000", "5102", "18,00", "100,00", "100,00")};
  };
  auto wJunta = [](std::initializer_list<std::vector<std::string>> prPartes) {
    std::vector<std::string> r;
    for (const auto& p : prPartes) r.insert(r.end(), p.begin(), p.end());
    return r;
  };
  {
    std::vector<std::string> wGuardadas;
    for (int n = 80; n <= 84; ++n) {
      const auto d = wNota(n);
      wGuardadas.insert(wGuardadas.end(), d.begin(), d.end());
    }
    Importador(1, wArquivo("12345678000195", wGuardadas))->Execute();
    ASSERT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInteger(), 5);
  }
  std::string wMinuscula = wNota(81)[0];
  wMinuscula.replace(1, 4, "c100");
  // The register is field 1: C500's key is its field 28, C800's its field 11.
  std::vector<std::string> wC500(28, "");
  wC500[0] = "C500";
  wC500[27] = Chave(83);
  std::vector<std::string> wC800(11, "");
  wC800[0] = "C800";
  wC800[10] = Chave(84);
  const struct {
    const char* FCaso;
    std::vector<std::string> FLinhas, FFim;
    std::vector<int> FAchadas;
    int FLinhaInvalida;  // the line told as of an invalid format (0: none)
  } cCasos[] = {
      {"each register with a key",
       {wNota(80)[0], wMinuscula, Linha({"D100", "0", "1", "F1", "57", "00", "1", "", "90", Chave(82)}),
        Linha(wC500), Linha(wC800)},
       {},
       {80, 81, 82, 83, 84},
       0},
      {"a document kept out", wJunta({wNota(80, "32032024"), wNota(81)}), {}, {81}, 0},
      {"a blank line before the end", wJunta({wNota(80), {""}, wNota(81)}), {}, {80}, 8},
      {"blank lines that end the file", wJunta({wNota(80), wNota(81)}), {"", "  "}, {80, 81}, 0},
  };
  for (const auto& c : cCasos) {
    for (const auto& [wEmp, wCNPJ] : {std::pair{1, "12345678000195"}, std::pair{4, "98765432000198"}}) {
      auto w = Importador(wEmp, wArquivo(wCNPJ, c.FLinhas, c.FFim));
      w->SetVerificaNotasLancadas(true);
      w->Execute();
      ConfereChavesAchadas(*w, wEmp == 1 ? c.FAchadas : std::vector<int>{},
                           std::string(c.FCaso) + " " + std::to_string(wEmp));
      std::vector<std::string> wInvalidas;
      for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao())
        if (t.find("Arquivo com formato inválido!") != std::string::npos) wInvalidas.push_back(t);
      EXPECT_EQ(wInvalidas, c.FLinhaInvalida ? std::vector<std::string>{"Erro: Arquivo com formato inválido! - Linha: " +
                                                                         std::to_string(c.FLinhaInvalida)}
                                             : std::vector<std::string>{})
          << c.FCaso << " " << wEmp;
    }
  }
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI").AsInteger(), 5);
  ConfereLivros();
  EXPECT_TRUE(teste::VinculosTemDono(Con()));
}

// Stored keys at the edges of the check's packets (180 keys a packet) are each found, and no other.
TEST_F(ImportacaoSpedHandlers, TheKeyCheckFindsTheStoredKeysAtTheEdgesOfItsPackets) {
  auto wArquivo = [&](const std::vector<int>& prNotas) { return ArquivoDeNotas(prNotas); };
  const std::vector<int> wGuardadas = {1, 180, 181, 360, 361};
  Importador(1, wArquivo(wGuardadas))->Execute();
  std::vector<int> wNotas;
  for (int n = 1; n <= 361; ++n) wNotas.push_back(n);
  auto w = Importador(1, wArquivo(wNotas));
  w->SetVerificaNotasLancadas(true);
  w->Execute();
  ConfereChavesAchadas(*w, wGuardadas, "");
  ConfereLivros();
}

// The check asks about each key of a run of the file's keys only in a table where the company stores
// a key between the run's least and greatest: a stored entry is found among keys near which no exit
// is stored and a stored exit among keys near which no entry is; a stored key lying between the
// file's keys without being one of them is not found; keys the file gives in falling order are found
// as in rising order. Neither is anything found for another company.
TEST_F(ImportacaoSpedHandlers, TheKeyCheckFindsEachStoredKeyWhicheverTableHoldsTheKeysNearIt) {
  auto wArquivo = [&](const std::string& prCNPJ, const std::vector<std::pair<int, bool>>& prNotas) {
    std::vector<std::string> a = {Abertura(prCNPJ), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0990|3|", "|C001|0|"};
    for (const auto& [n, wEntrada] : prNotas) {
      a.push_back(C100(wEntrada ? "0" : "1", wEntrada ? "1" : "0", "F1", "00", std::to_string(n), Chave(n), "05032024",
                       "100,00", "100,00"));
      a.push_back(C190("000", wEntrada ? "1102" : "5102", "18,00", "100,00", "100,00"));
    }
    a.push_back("|C990|" + std::to_string(a.size() - 3) + "|");
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return Grava(a);
  };
  auto wFaixa = [](std::vector<int> prNotas, int prDe, int prAte) {
    for (int n = prDe; prDe <= prAte ? n <= prAte : n >= prAte; n += prDe <= prAte ? 1 : -1) prNotas.push_back(n);
    return prNotas;
  };
  const struct {
    const char* FCaso;
    std::vector<int> FSaidas, FEntradas, FArquivo, FAchadas;
  } cCasos[] = {
      {"an entry where no exit is stored, an exit where no entry is", {1001}, {1110}, wFaixa({}, 1001, 1120), {1001, 1110}},
      {"stored keys between the file's keys", {2005}, {2010}, wFaixa(wFaixa(wFaixa({}, 2001, 2004), 2006, 2009), 2011, 2030), {}},
      {"keys in falling order", {3010}, {3015}, wFaixa({}, 3030, 3001), {3010, 3015}},
  };
  std::vector<std::pair<int, bool>> wGuardadas;
  for (const auto& c : cCasos) {
    for (int n : c.FSaidas) wGuardadas.emplace_back(n, false);
    for (int n : c.FEntradas) wGuardadas.emplace_back(n, true);
  }
  Importador(1, wArquivo("12345678000195", wGuardadas))->Execute();
  ASSERT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInteger(), 3);
  ASSERT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1").AsInteger(), 3);
  for (const auto& c : cCasos) {
    std::vector<std::pair<int, bool>> wNotas;
    for (int n : c.FArquivo) wNotas.emplace_back(n, false);
    for (const auto& [wEmp, wCNPJ] : {std::pair{1, "12345678000195"}, std::pair{4, "98765432000198"}}) {
      auto w = Importador(wEmp, wArquivo(wCNPJ, wNotas));
      w->SetVerificaNotasLancadas(true);
      w->Execute();
      ConfereChavesAchadas(*w, wEmp == 1 ? c.FAchadas : std::vector<int>{},
                           std::string(c.FCaso) + " " + std::to_string(wEmp));
    }
  }
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI").AsInteger(), 3);
  ConfereLivros();
  EXPECT_TRUE(teste::VinculosTemDono(Con()));
}

TEST_F(ImportacaoSpedHandlers, AKeyCheckThatCannotRunFailsTheRunAndImportsNothing) {
  auto w = Importador(1, Grava({Abertura("12345678000195"), "|0001|0|", "|0990|2|", "|C001|0|",
                                C100("1", "0", "", "00", "90", Chave(90), "05032024", "100,00", "100,00"),
                                C190("000", "5102", "18,00", "100,00", "100,00"), "|C990|4|", "|9999|9|"}));
  // The look-up is gone: the check cannot run.
  SQL("DROP PROCEDURE SP_CHAVES_LANCADAS_SPED");
  // A scheduler run: the failure goes to the findings instead of a dialog.
  w->setTipoImportacaoAutomatica(tiaTrovo);
  w->SetVerificaNotasLancadas(true);
  w->Execute();
  bool wFalha = false;
  for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao())
    wFalha = wFalha || t.find("Não foi possível verificar as chaves já lançadas") != std::string::npos;
  EXPECT_TRUE(wFalha) << ::testing::PrintToString(w->GetInconsistenciasKVT()->LinhasExibicao());
  EXPECT_TRUE(w->FChavesNFeDuplicada.empty());
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI").AsInteger(), 0);
}

// ---- Out-of-period dates and the file list --------------------------------------------------------

TEST_F(ImportacaoSpedHandlers, DatesOutsideThePeriodWidenTheBlockedRange) {
  auto w = Importador(1, Grava({Abertura("12345678000195")}));
  for (const TDateTime d : {EncodeDate(2024, 2, 28), EncodeDate(2024, 2, 29), EncodeDate(2024, 3, 15)})
    w->SetDataBloqueio(d);
  EXPECT_EQ(w->GetDataInicioBloqueio(), EncodeDate(2024, 2, 29));
  EXPECT_EQ(w->GetDataFinalBloqueio().Value, 0.0);
  w->SetDataBloqueio(EncodeDate(2024, 4, 3));
  w->SetDataBloqueio(EncodeDate(2024, 4, 2));
  EXPECT_EQ(w->GetDataFinalBloqueio(), EncodeDate(2024, 4, 2));
}

TEST_F(ImportacaoSpedHandlers, AListHandedIsImportedAndACopyThatFailsImportsNothing) {
  const std::vector<std::string> wLinhas = {
      Abertura("12345678000195"), "|0001|0|", "|0990|2|", "|C001|0|",
      C100("1", "0", "", "00", "95", Chave(95), "05032024", "100,00", "100,00"),
      C190("000", "5102", "18,00", "100,00", "100,00"), "|C990|4|", "|9999|9|"};
  auto Saidas = [&] { return Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDNUMDOCINI = 95").AsInteger(); };
  {
    // A capture-service run whose copy cannot be written: told, nothing imported.
    const char* wAntes = std::getenv("TMPDIR");
    const std::string wGuarda = wAntes ? wAntes : "";
    ::setenv("TMPDIR", "/inexistente/pasta", 1);
    auto w = Importador(1, std::string());
    w->setTipoImportacaoAutomatica(tiaPulvo);
    w->SetListaArquivos(wLinhas, 7);
    if (wAntes) ::setenv("TMPDIR", wGuarda.c_str(), 1);
    else ::unsetenv("TMPDIR");
    w->Execute();
    bool wAviso = false;
    for (const std::string& t : w->GetInconsistenciasKVT()->LinhasExibicao())
      wAviso = wAviso || t.find("Não foi possível salvar ou carregar o arquivo corretamente.") != std::string::npos;
    EXPECT_TRUE(wAviso);
    EXPECT_EQ(Saidas(), 0);
  }
  // An attended run of the lines handed: imported once.
  auto w = Importador(1, std::string());
  w->SetListaArquivos(wLinhas);
  w->Execute();
  EXPECT_EQ(Saidas(), 1);
  ConfereLivros();
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// ---- Observations ----------------------------------------------------------------------------------

// The 0460 observations named by the analytic lines reach the item lines with the code the
// observation is stored under, the second time and for another company too; codes continue after
// the observations the company has.
TEST_F(ImportacaoSpedHandlers, ItemLinesNameTheirObservationsByTheStoredCode) {
  // An observation another import (origin 147) stored.
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDCODEMP, BDNOMEOBS, BDTIPOOBS, BDCODTIPO) VALUES (40, 1, 'OUTRA "
      "IMPORTACAO', 0, 147)");
  for (const auto& [wEmp, wCNPJ] : std::vector<std::pair<int, std::string>>{{1, "12345678000195"},
                                                                            {1, "12345678000195"},
                                                                            {4, "98765432000198"}}) {
    const int wNum = 200 + static_cast<int>(FArquivos.Quantos());
    auto w = Importador(wEmp, Grava({Abertura(wCNPJ), "|0001|0|",
                                     "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                     "|0460|OB" + std::to_string(wNum) + "|OBSERVACAO DO ARQUIVO " + std::to_string(wNum) + "|",
                                     "|0990|4|", "|C001|0|",
                                     C100("0", "1", "F1", "00", std::to_string(wNum), Chave(wNum), "05032024", "100,00",
                                          "100,00"),
                                     Linha({"C190", "000", "1102", "18,00", "100,00", "100,00", "18,00", "0", "0", "0",
                                            "0", "OB" + std::to_string(wNum)}),
                                     C100("1", "0", "F1", "00", std::to_string(wNum), Chave(wNum + 500), "05032024",
                                          "100,00", "100,00"),
                                     Linha({"C190", "000", "5102", "18,00", "100,00", "100,00", "18,00", "0", "0", "0",
                                            "0", "OB" + std::to_string(wNum)}),
                                     "|C990|6|", "|9999|13|"}));
    TImportacaoSpedMGR* i = w.get();
    std::vector<int> wCodigos;
    w->SetHandlerRegistro("0460", [i, &wCodigos] {
      i->SetDadosObservacoes();
      wCodigos.push_back(i->FCODOBS);
    });
    w->Execute();
    EXPECT_EQ(wCodigos, std::vector<int>{41}) << wNum;
    for (const char* wLado : {"ENT", "SAI"}) {
      const std::string wSQL = std::string("SELECT O.BDNOMEOBS FROM OKA_EMP_TMOV") + wLado + "ITENS I JOIN OKA_EMP_TMOV" +
                               wLado + " H ON H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE LEFT JOIN "
                               "OKA_BASE_TOBSERVACAO O ON O.BDCODEMP = I.BDCODEMP AND O.BDCODOBS = I.BDCODOBS WHERE "
                               "I.BDCODEMP = " + std::to_string(wEmp) + " AND H.BDNUMDOCINI = " + std::to_string(wNum);
      EXPECT_EQ(Linhas(wSQL), std::vector<std::string>{"OBSERVACAO DO ARQUIVO " + std::to_string(wNum)})
          << wNum << wLado;
    }
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// Two C190 lines of one CFOP, written with and without its punctuation, add under one key of the
// document's side; another document keeps its own.
TEST_F(ImportacaoSpedHandlers, AnalyticTotalsAddUpByCompanyDocumentAndNature) {
  for (int wEmp : {1, 4}) {
    auto w = Importador(wEmp, Grava({Abertura(wEmp == 1 ? "12345678000195" : "98765432000198"), "|0001|0|",
                                     "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                     "|0990|3|", "|C001|0|",
                                     C100("1", "0", "F1", "00", "300", Chave(300), "05032024", "150,00", "150,00"),
                                     C190("000", "5102", "18,00", "100,00", "100,00"),
                                     C190("000", "5.102", "12,00", "50,00", "50,00"),
                                     C100("1", "0", "F1", "00", "301", Chave(301), "05032024", "30,00", "30,00"),
                                     C190("000", "5102", "18,00", "30,00", "30,00"), "|C990|6|", "|9999|11|"}));
    TImportacaoSpedMGR* i = w.get();
    std::vector<int> wChaves;
    w->SetHandlerRegistro("C100", [i, &wChaves] {
      i->SetDadosC100();
      wChaves.push_back(i->FLancamentoEntSaiFields->FChave);
    });
    std::map<std::string, std::string> wTotais;
    w->SetHandlerRegistro("C190", [i, &wTotais] {
      i->SetTotalizadorCFOP();
      const TStringList* L = i->FLancamentoSaidaDAO->GetTotalizadorCFOP();
      ASSERT_NE(L, nullptr);
      for (int k = 0; k < L->Count(); ++k)
        wTotais[(*L)[k]] = CurrToStr(dynamic_cast<TItemTotCFOP*>(L->Objects(k))->FTotal);
    });
    w->Execute();
    ASSERT_EQ(wChaves.size(), 2u);
    const std::string e = std::to_string(wEmp) + ";";
    EXPECT_EQ(wTotais, (std::map<std::string, std::string>{{e + std::to_string(wChaves[0]) + ";5102000", "150"},
                                                           {e + std::to_string(wChaves[1]) + ";5102000", "30"}}))
        << wEmp;
  }
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// A Simples Nacional company that does not import the ICMS values: the product line takes the base
// reduction of its nature when the nature has its own, else the company's of exits; a company that
// imports them gets none from the configuration.
TEST_F(ImportacaoSpedHandlers, ProductLinesTakeTheNaturesReductionElseTheCompanysOnlyWithoutImportedValues) {
  SQL("UPDATE OKA_BASE_TNATOP SET BDUTILIZAREDBCICMSNAT = 'TRUE', BDREDBCICMSNAT = 30 WHERE BDCODNAT = 5102000");
  if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TNATOP WHERE BDCODNAT = 5405000").AsInteger() == 0)
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5405000, '5405')");
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ, FImporta;
    std::vector<std::string> FEsperado;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195", "FALSE", {"1|30", "2|20"}},
                                           {1, "12345678000195", "FALSE", {"1|30", "2|20"}},
                                           {4, "98765432000198", "TRUE", {"1|0", "2|0"}}}) {
    SQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDREDBCICMSSAI = 20, BDIMPORTARVALORESICMSSN = '" + c.FImporta +
        "' WHERE BDCODEMP = " + std::to_string(c.FEmpresa));
    if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TPARLANCAMENTOS WHERE BDCODEMP = " + std::to_string(c.FEmpresa))
            .AsInteger() == 0)
      SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
          std::to_string(c.FEmpresa) + ", 202401, 'FALSE', 'TRUE')");
    auto w = Importador(c.FEmpresa, Grava({Abertura(c.FCNPJ), "|0001|0|",
                                           "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                           "|0190|UN|UNIDADE|", "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
                                           "|0990|5|", "|C001|0|",
                                           C100("1", "0", "F1", "00", "400", Chave(400), "05032024", "200,00", "200,00"),
                                           C170("1", "P1", "100,00", "000", "5102", "100,00", "18,00"),
                                           C170("2", "P1", "100,00", "060", "5405", "0", "0"),
                                           C190("000", "5102", "18,00", "100,00", "100,00"),
                                           C190("060", "5405", "0", "100,00", "0"), "|C990|6|", "|9999|13|"}));
    teste::ExecutaSpedAssistida(*w);
    EXPECT_EQ(Linhas("SELECT P.BDORDEMPRO + P.BDORDEM - 1, CAST(P.BDREDBCICMS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVPROSAI "
                     "P WHERE P.BDCODEMP = " + std::to_string(c.FEmpresa) + " ORDER BY 1"),
              c.FEsperado)
        << c.FEmpresa << c.FImporta;
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// ---- The end of the file, attended or not ------------------------------------------------------------

// What only the whole file completes is completed whichever kind of run reads it: the same file
// read by an attended run (company 1) and by a scheduler run (company 4) stores the same rows, and
// an attended second run adds none.
TEST_F(ImportacaoSpedHandlers, AttendedAndUnattendedRunsCompleteTheFileAlike) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  struct TCaso {
    const char* FNome;
    bool FContribuicoes;
    std::string FPreparo;
    std::vector<std::string> FLinhas;
    std::string FConsulta;
    std::vector<std::string> FEsperado;
  };
  const std::vector<TCaso> cCasos = {
      {"Simples Nacional bases of the exits",
       false,
       "UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE'",
       {"|0001|0|", "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|", "|0990|3|",
        "|C001|0|", C100("1", "0", "F1", "00", "700", Chave(700), "05032024", "150,00", "150,00"),
        C190("000", "5102", "18,00", "100,00", "100,00"), C190("000", "5102", "12,00", "50,00", "50,00"), "|C990|5|"},
       "SELECT H.BDNUMDOCINI, S.BDORDEM, S.BDCODATIVSIMPNAC, S.BDCODCONFSN, S.BDCODBASESN FROM OKA_EMP_TMOVSAISN S "
       "JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = S.BDCODEMP AND H.BDCHAVE = S.BDCHAVE WHERE S.BDCODEMP = ",
       // One base per item line, and each C190 (two rates of 5102) is a line of its own.
       {"700|1|1|5|1", "700|2|1|5|1"}},
      {"other documents take the product of their item",
       true,
       "UPDATE TEMPRESAS SET BDCODENQFED = 4",
       {"|0001|0|", "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181|||3550308||RUA A|1||CENTRO|",
        "|0200|S1|SERVICO DE CONSULTORIA||||09|||||", "|0990|4|", "|F001|0|", "|F010|#|",
        "|F100|1|F1|S1|15032024|300,00|50|300,00|1,65|4,95|50|300,00|7,60|22,80||||||Venda avulsa|", "|F990|4|"},
       "SELECT D.BDIND_OPER, CAST(D.BDVL_OPER AS NUMERIC(18,2)), P.BDCODSAIDA FROM OKA_EMP_TMOVDEMAISDOC_F100 D "
       "LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = D.BDCODEMP AND P.BDCODPROD = D.BDCODPROD WHERE D.BDCODEMP = ",
       {"2|300|S1"}}};
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
      "BDCODBASESN, BDPREPONDERANTE) VALUES (1, 5102000, 1, 5, 1, 'TRUE') MATCHING (BDCODPLANOCONFSN, BDCODNAT, "
      "BDCODATIVSIMPNAC, BDCODCONFSN)");
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.FNome);
    SQL(c.FPreparo);
    auto Arquivo = [&](const std::string& prCNPJ) {
      std::vector<std::string> l = {c.FContribuicoes
                                        ? "|0000|006|0|||01032024|31032024|EMPRESA TESTE|" + prCNPJ + "|SP|3550308||00|1|"
                                        : Abertura(prCNPJ)};
      for (std::string x : c.FLinhas) l.push_back(x == "|F010|#|" ? "|F010|" + prCNPJ + "|" : x);
      l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
      return Grava(l);
    };
    auto Rows = [&](int prEmp) { return Linhas(c.FConsulta + std::to_string(prEmp) + " ORDER BY 1, 2"); };
    FRetidas.clear();
    Executa(1, Arquivo("12345678000195"), true, c.FContribuicoes);
    EXPECT_EQ(Rows(1), c.FEsperado);
    ConfereLivros();
    Executa(4, Arquivo("98765432000198"), false, c.FContribuicoes);
    EXPECT_EQ(Rows(4), c.FEsperado);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
  // The exits once more, attended: their bases are not doubled.
  Executa(1, Grava({Abertura("12345678000195"), "|0001|0|",
                    "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|", "|0990|3|",
                    "|C001|0|", C100("1", "0", "F1", "00", "700", Chave(700), "05032024", "150,00", "150,00"),
                    C190("000", "5102", "18,00", "100,00", "100,00"), C190("000", "5102", "12,00", "50,00", "50,00"),
                    "|C990|5|", "|9999|12|"}),
          true);
  EXPECT_EQ(Linhas(cCasos[0].FConsulta + "1 ORDER BY 1, 2"), cCasos[0].FEsperado);
  ConfereLivros();
}

// ---- Products new in the file -------------------------------------------------------------------------

// The exports (1105) and block K rows (K200, K291) naming an item new in the file's own 0200 are
// confirmed with its product, not held back as not linked; nothing is left in the products'
// session table, by an attended run (company 1) and by a scheduler run with the same options
// (company 4).
TEST_F(ImportacaoSpedHandlers, RowsNamingAProductNewInTheFileAreConfirmedWithIt) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  for (auto [k, ex] : {std::pair{1, "0"}, {2, "1"}, {3, "2"}})
    SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABCODPOS (BDCODPOSSE, BDDESCPOSSE, BDCODPOSSEEX) VALUES (") +
        std::to_string(k) + ", 'Posse', '" + ex + "') MATCHING (BDCODPOSSE)");
  const std::string wChave = "35240312345678000195550010000000101000000015";
  auto Arquivo = [&](const std::string& prCNPJ) {
    return Grava({Abertura(prCNPJ), "|0001|0|",
                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                  "|0190|UN|UNIDADE|", "|0200|P1|PRODUTO NOVO|||UN|04|27101259||||",
                  "|0200|P2|INSUMO NOVO|||UN|01|27101921||||", "|0990|6|", "|K001|0|",
                  "|K100|01032024|31032024|", "|K200|31032024|P1|10,000|0||",
                  "|K290|10032024|20032024|CJ-1|", "|K291|P1|4,000|", "|K292|P2|2,000|", "|K990|7|", "|1001|0|",
                  "|1100|0|DE123|01032024|0|RE9|02032024|CH1|03032024|20032024|01||",
                  "|1105|55|1|10|" + wChave + "|05032024|P1|", "|1990|4|", "|9999|20|"});
  };
  auto Produto = [](const std::string& prTabela, const std::string& prColuna) {
    return "SELECT P.BDCODSAIDA FROM " + prTabela + " K LEFT JOIN TCADPRO_VINC P ON P.BDCODEMP = K.BDCODEMP AND "
           "P.BDCODPROD = K." + prColuna + " WHERE K.BDCODEMP = ";
  };
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
    bool FAssistida;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195", true}, {4, "98765432000198", false}}) {
    FRetidas.clear();
    Executa(c.FEmpresa, Arquivo(c.FCNPJ), c.FAssistida);
    const std::string e = std::to_string(c.FEmpresa);
    EXPECT_EQ(Linhas("SELECT BDCODSAIDA FROM TCADPRO_VINC WHERE BDCODEMP = " + e + " ORDER BY 1"),
              (std::vector<std::string>{"P1", "P2"}))
        << e;
    EXPECT_EQ(Linhas(Produto("OKA_EMP_TMOVK200", "BDCODPROD") + e), std::vector<std::string>{"P1"}) << e;
    EXPECT_EQ(Linhas(Produto("OKA_EMP_TMOVEXPNFSAI", "BDCODPROD") + e), std::vector<std::string>{"P1"}) << e;
    EXPECT_EQ(Linhas(Produto("OKA_EMP_TMOVK291", "BDCODPROD") + e), std::vector<std::string>{"P1"}) << e;
    EXPECT_EQ(Linhas(Produto("OKA_EMP_TMOVK292", "BDCODPROD") + e), std::vector<std::string>{"P2"}) << e;
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TMP_TCADPRO_TEMP"), std::vector<std::string>{"0"});
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// ---- The company's exchange plans ---------------------------------------------------------------------

// A company whose exchange plan gives the documents of series 1 an observation (C195) and an
// adjustment code (C197): the entry and the exit of the file get the plan's observation once and one
// adjustment per product line with its base, rate and ICMS; a second run adds nothing; company 4,
// without the plan, gets none.
TEST_F(ImportacaoSpedHandlers, TheCompanysExchangePlanGivesTheDocumentsItsObservationAndAdjustments) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Plano', 0)");
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (601, 'SP10090721', "
      "'Ajuste', '2000-01-01')");
  SQL("INSERT INTO OKA_EMP_TPLANOTROCA (BDCODEMP, BDCODPLATROCA, BDREFINI, BDORDEM) VALUES (1, 9, 202001, 1)");
  {
    auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(FDono.get(), true, false);
    m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
    m->Append();
    m->SetCODPLATROCA(9);
    m->SetCHAVE(1);
    m->SetTIPOLAN(tltAmbos);
    m->SetSERIE("1");
    m->FieldByName("BDCODOBSC195").SetAsVariant(Variant("901"));
    m->FieldByName("BDCODAJUC197").SetAsVariant(Variant("601"));
    m->AtualizaQtdFiltro();
    m->Post();
    delete m;
  }
  auto Arquivo = [&](const std::string& prCNPJ) {
    return Grava({Abertura(prCNPJ), "|0001|0|",
                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                  "|0190|UN|UNIDADE|", "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
                  "|0200|P2|PRODUTO DOIS|||UN|00|22030000|||||", "|0990|6|", "|C001|0|",
                  C100("0", "1", "F1", "00", "810", Chave(810), "05032024", "150,00", "150,00"),
                  C170("1", "P1", "100,00", "000", "1102", "100,00", "18,00", "18,00"),
                  C170("2", "P2", "50,00", "000", "1102", "50,00", "12,00", "6,00"),
                  C190("000", "1102", "18,00", "100,00", "100,00"), C190("000", "1102", "12,00", "50,00", "50,00"),
                  C100("1", "0", "F1", "00", "811", Chave(811), "06032024", "150,00", "150,00"),
                  C170("1", "P1", "100,00", "000", "5102", "100,00", "18,00", "18,00"),
                  C170("2", "P2", "50,00", "000", "5102", "50,00", "12,00", "6,00"),
                  C190("000", "5102", "18,00", "100,00", "100,00"), C190("000", "5102", "12,00", "50,00", "50,00"),
                  "|C990|12|", "|9999|20|"});
  };
  auto Observacoes = [&](int prEmp, const char* prLado) {
    const std::string s = prLado;
    return Linhas("SELECT H.BDNUMDOCINI, O.BDORDEMOBS, O.BDCODOBS FROM OKA_EMP_TC195" + s + " O JOIN OKA_EMP_TMOV" + s +
                  " H ON H.BDCODEMP = O.BDCODEMP AND H.BDCHAVE = O.BDCHAVE WHERE H.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2");
  };
  auto Ajustes = [&](int prEmp, const char* prLado) {
    const std::string s = prLado;
    return Linhas("SELECT H.BDNUMDOCINI, A.BDORDEMOBS, A.BDORDEMOUTOBR, C.BDCODAJUPAD, CAST(A.BDBICMS AS NUMERIC(18,2)), "
                  "CAST(A.BDALIQICMS AS NUMERIC(18,2)), CAST(A.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TC197" + s +
                  " A JOIN OKA_EMP_TMOV" + s + " H ON H.BDCODEMP = A.BDCODEMP AND H.BDCHAVE = A.BDCHAVE LEFT JOIN "
                  "OKA_BASE_TTABCODAJU C ON C.BDCODAJU = A.BDCODAJU WHERE H.BDCODEMP = " + std::to_string(prEmp) +
                  " ORDER BY 1, 2, 3");
  };
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
    bool FPlano;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195", true},
                                           {1, "12345678000195", true},
                                           {4, "98765432000198", false}}) {
    Executa(c.FEmpresa, Arquivo(c.FCNPJ), true);
    const std::string e = std::to_string(c.FEmpresa);
    using V = std::vector<std::string>;
    const V wNada;
    const V wObsEnt = {"810|1|901"}, wObsSai = {"811|1|901"};
    const V wAjuEnt = {"810|1|1|SP10090721|100|18|18", "810|1|2|SP10090721|50|12|6"};
    const V wAjuSai = {"811|1|1|SP10090721|100|18|18", "811|1|2|SP10090721|50|12|6"};
    EXPECT_EQ(Observacoes(c.FEmpresa, "ENT"), c.FPlano ? wObsEnt : wNada) << e;
    EXPECT_EQ(Observacoes(c.FEmpresa, "SAI"), c.FPlano ? wObsSai : wNada) << e;
    EXPECT_EQ(Ajustes(c.FEmpresa, "ENT"), c.FPlano ? wAjuEnt : wNada) << e;
    EXPECT_EQ(Ajustes(c.FEmpresa, "SAI"), c.FPlano ? wAjuSai : wNada) << e;
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// ---- Conversion factors of the product lines ------------------------------------------------------------

// A product line in a unit its product has a 0220 factor for names that factor (the one this file
// stages, then the stored one on a second run); a line in the product's own unit names none; the
// same for another company.
TEST_F(ImportacaoSpedHandlers, ProductLinesNameTheConversionFactorOfTheirUnit) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  auto EmCaixa = [](std::string prLinha) { return prLinha.replace(prLinha.find("|ITEM|1|UN|"), 11, "|ITEM|1|CX|"); };
  struct TCaso {
    int FEmpresa, FNumero;
    std::string FCNPJ;
    std::vector<std::string> FEsperado;
  };
  for (const TCaso& c : std::vector<TCaso>{
           {1, 820, "12345678000195", {"820|1|CX|12", "820|2|null|null"}},
           {1, 821, "12345678000195", {"820|1|CX|12", "820|2|null|null", "821|1|CX|12", "821|2|null|null"}},
           {4, 822, "98765432000198", {"822|1|CX|12", "822|2|null|null"}}}) {
    const int wEmp = c.FEmpresa;
    const std::string n = std::to_string(c.FNumero);
    Executa(wEmp,
            Grava({Abertura(c.FCNPJ), "|0001|0|",
                   "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                   "|0190|UN|UNIDADE|", "|0190|CX|CAIXA|", "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
                   "|0220|CX|12,000000||", "|0990|7|", "|C001|0|",
                   C100("0", "1", "F1", "00", n, Chave(c.FNumero), "05032024", "150,00", "150,00"),
                   EmCaixa(C170("1", "P1", "120,00", "000", "1102", "120,00", "18,00")),
                   C170("2", "P1", "30,00", "000", "1102", "30,00", "18,00"),
                   C190("000", "1102", "18,00", "150,00", "150,00"), "|C990|5|", "|9999|14|"}),
            true);
    const std::string e = std::to_string(wEmp);
    EXPECT_EQ(Linhas("SELECT H.BDNUMDOCINI, P.BDORDEMPRO + P.BDORDEM - 1, U.BDAPEUNIMED, CAST(F.BDFATORCONVER AS NUMERIC(18,2)) FROM "
                     "OKA_EMP_TMOVPROENT P JOIN OKA_EMP_TMOVENT H ON H.BDCODEMP = P.BDCODEMP AND H.BDCHAVE = P.BDCHAVE LEFT JOIN TFATCONV F ON F.BDCODEMP = P.BDCODEMP AND F.BDCODPROD = "
                     "P.BDCODPROD AND F.BDCODFATCON = P.BDCODFATCON LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = "
                     "F.BDCODUNIMED WHERE P.BDCODEMP = " + e + " ORDER BY 1, 2"),
              c.FEsperado)
        << e;
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TFATCONV WHERE BDCODEMP = " + e), std::vector<std::string>{"1"}) << e;
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// ---- Longer 0200 lines ----------------------------------------------------------------------------------

// A 0200 line that goes on to field 26 gives its product the credit-base nature of field 25, which
// the exit's product lines of that item carry as their revenue nature; a line of 25 fields gives
// none. Again, and for another company.
TEST_F(ImportacaoSpedHandlers, ALongerProductLineGivesItsCreditBaseNatureToTheProductAndItsLines) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  // A 0200 line of prCampos fields (the register is the first), field 24 "50" and field 25 prNatureza.
  auto Produto = [](const std::string& prCodigo, size_t prCampos, const std::string& prNatureza) {
    std::vector<std::string> f(prCampos);
    f[0] = "0200";
    f[1] = prCodigo;
    f[2] = "PRODUTO " + prCodigo;
    f[5] = "UN";
    f[6] = "00";
    f[7] = "22030000";
    f[23] = "50";
    f[24] = prNatureza;
    return Linha(f);
  };
  // The second file of company 1 names its stored product alone, the third both stored products.
  struct TCaso {
    int FEmpresa, FNumero;
    std::string FCNPJ;
    bool FDois;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, 830, "12345678000195", true}, {1, 831, "12345678000195", false},
                                           {1, 833, "12345678000195", true},
                                           {4, 832, "98765432000198", true}}) {
    const std::string n = std::to_string(c.FNumero);
    std::vector<std::string> l = {Abertura(c.FCNPJ), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0190|UN|UNIDADE|", Produto("P1", 26, "3")};
    if (c.FDois) l.push_back(Produto("P2", 25, "4"));
    for (const std::string& x : {std::string("|0990|6|"), std::string("|C001|0|"),
                                 C100("1", "0", "F1", "00", n, Chave(c.FNumero), "05032024", "150,00", "150,00"),
                                 C170("1", "P1", "100,00", "000", "5102", "100,00", "18,00")})
      l.push_back(x);
    if (c.FDois) l.push_back(C170("2", "P2", "50,00", "000", "5102", "50,00", "18,00"));
    l.push_back(C190("000", "5102", "18,00", "150,00", "150,00"));
    l.push_back("|C990|5|");
    l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
    Executa(c.FEmpresa, Grava(l), true);
    const std::string e = std::to_string(c.FEmpresa);
    EXPECT_EQ(Linhas("SELECT BDCODSAIDA, BDCODNATBCREC FROM TCADPRO_VINC WHERE BDCODEMP = " + e + " ORDER BY 1"),
              (std::vector<std::string>{"P1|3", "P2|null"}))
        << e;
    std::vector<std::string> wLinhas = {n + "|P1|3"};
    if (c.FDois) wLinhas.push_back(n + "|P2|null");
    EXPECT_EQ(Linhas("SELECT H.BDNUMDOCINI, C.BDCODSAIDA, P.BDCODNATREC FROM OKA_EMP_TMOVPROSAI P JOIN OKA_EMP_TMOVSAI H "
                     "ON H.BDCODEMP = P.BDCODEMP AND H.BDCHAVE = P.BDCHAVE JOIN TCADPRO_VINC C ON C.BDCODEMP = "
                     "P.BDCODEMP AND C.BDCODPROD = P.BDCODPROD WHERE P.BDCODEMP = " + e + " AND H.BDNUMDOCINI = " + n +
                     " ORDER BY 2"),
              wLinhas)
        << e;
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// ---- Products stored by an earlier file ------------------------------------------------------------------

// Files that name products an earlier file stored: every product line of every file names its own
// product with its CEST and revenue nature (a second file naming two stored products left the lines
// of all but the last stored one without product), a product new in the file between two stored ones
// gets a code of its own, the registry keeps one row per item code with the last file's description,
// and nothing of the registry is written while the file is read. Two companies, each its own rows.
TEST_F(ImportacaoSpedHandlers, FilesNamingStoredProductsGiveEachLineItsProduct) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  struct TProduto0200Teste {
    std::string FCodigo, FDescricao, FEAN, FCEST, FNatureza;
    // A 0200 line of 26 fields: code, description, EAN, CEST and the credit-base nature.
    std::string Linha0200() const {
      std::vector<std::string> f(26);
      f[0] = "0200";
      f[1] = FCodigo;
      f[2] = FDescricao;
      f[3] = FEAN;
      f[5] = "UN";
      f[6] = "00";
      f[7] = "22030000";
      f[12] = FCEST;
      f[23] = "50";
      f[24] = FNatureza;
      return Linha(f);
    }
    // The registry row: code, description, EAN, CEST and nature.
    std::string Registro() const {
      return FCodigo + "|" + FDescricao + "|" + (FEAN.empty() ? std::string("null") : FEAN) + "|" +
             std::to_string(std::stoi(FCEST)) + "|" + FNatureza;
    }
  };
  const TProduto0200Teste P1{"P1", "PRODUTO UM", "7891234567895", "0100100", "3"},
      P1N{"P1", "PRODUTO UM NOVO", "7891234567895", "0100100", "3"},
      P2{"P2", "PRODUTO DOIS", "7890000000017", "0200200", "4"}, P3{"P3", "PRODUTO TRES", "", "0300300", "5"};
  // Each file: company, exit number and its 0200 lines (an item line of each, in that order).
  struct TArquivo {
    int FEmpresa, FNumero;
    std::string FCNPJ;
    std::vector<TProduto0200Teste> FProdutos;
  };
  const std::vector<TArquivo> cArquivos = {{1, 840, "12345678000195", {P1, P2}},
                                           {1, 841, "12345678000195", {P1N, P2}},
                                           {4, 842, "98765432000198", {P2, P1}},
                                           {1, 843, "12345678000195", {P1, P3, P2}},
                                           {4, 844, "98765432000198", {P1N, P2}}};
  std::map<int, std::vector<std::string>> wLinhas;                   // product lines of each company
  std::map<int, std::map<std::string, std::string>> wRegistros;      // registry rows of each company
  for (const TArquivo& a : cArquivos) {
    const std::string n = std::to_string(a.FNumero), e = std::to_string(a.FEmpresa);
    std::vector<std::string> l = {Abertura(a.FCNPJ), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                                  "|0190|UN|UNIDADE|"};
    for (const TProduto0200Teste& p : a.FProdutos) l.push_back(p.Linha0200());
    l.push_back("|0990|" + std::to_string(l.size() + 1) + "|");
    l.push_back("|C001|0|");
    const std::string wTotal = std::to_string(10 * a.FProdutos.size()) + ",00";
    l.push_back(C100("1", "0", "F1", "00", n, Chave(a.FNumero), "05032024", wTotal, wTotal));
    for (size_t k = 0; k < a.FProdutos.size(); ++k)
      l.push_back(C170(std::to_string(k + 1), a.FProdutos[k].FCodigo, "10,00", "000", "5102", "10,00", "18,00"));
    l.push_back(C190("000", "5102", "18,00", wTotal, wTotal));
    l.push_back("|C990|" + std::to_string(3 + a.FProdutos.size()) + "|");
    l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
    const std::string wRegistro =
        "SELECT BDCODSAIDA, BDDESCPROD, BDCODIGOEAN, BDCODCEST, BDCODNATBCREC FROM TCADPRO_VINC WHERE BDCODEMP = " + e +
        " ORDER BY 1";
    const std::vector<std::string> wAntes = Linhas(wRegistro);
    auto w = Importador(a.FEmpresa, Grava(l));
    std::vector<std::string> wDuranteLeitura;
    TImportacaoSpedMGR* i = w.get();
    w->SetHandlerRegistro("C100", [&, i] {
      wDuranteLeitura = Linhas(wRegistro);
      i->SetDadosC100();
    });
    w->Execute();
    // Once the file's block 0 is read the registry is still as before: it is written by the review.
    EXPECT_EQ(wDuranteLeitura, wAntes) << n;
    for (const TProduto0200Teste& p : a.FProdutos) {
      wLinhas[a.FEmpresa].push_back(n + "|" + p.FCodigo + "|" + std::to_string(std::stoi(p.FCEST)) + "|" + p.FNatureza);
      wRegistros[a.FEmpresa][p.FCodigo] = p.Registro();
    }
    std::sort(wLinhas[a.FEmpresa].begin(), wLinhas[a.FEmpresa].end());
    EXPECT_EQ(Linhas("SELECT H.BDNUMDOCINI || '|' || COALESCE(C.BDCODSAIDA, 'sem produto'), P.BDCODCEST, "
                     "P.BDCODNATREC FROM OKA_EMP_TMOVPROSAI P JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = P.BDCODEMP AND "
                     "H.BDCHAVE = P.BDCHAVE LEFT JOIN TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND C.BDCODPROD = "
                     "P.BDCODPROD WHERE P.BDCODEMP = " + e + " ORDER BY 1"),
              wLinhas[a.FEmpresa])
        << n;
    // One registry row per item code, with what the last file naming it gave.
    std::vector<std::string> wEsperado;
    for (const auto& [c, r] : wRegistros[a.FEmpresa]) wEsperado.push_back(r);
    EXPECT_EQ(Linhas(wRegistro), wEsperado) << n;
    ConfereLivros();
  }
  // The first company's rows stayed as its last file left them.
  EXPECT_EQ(Linhas("SELECT BDCODSAIDA, BDDESCPROD FROM TCADPRO_VINC WHERE BDCODEMP = 1 ORDER BY 1"),
            (std::vector<std::string>{"P1|PRODUTO UM", "P2|PRODUTO DOIS", "P3|PRODUTO TRES"}));
}

}  // namespace ImportacaoSpedHandlersTest_

namespace ImportacaoSpedHandlersTest_ {

// ---- The unit of a product line ---------------------------------------------------------------------------

// A product line's original data name the code of its unit: a unit stored before, or one the
// file's 0190 line adds (the review writes it with that code), whatever the case of the line's
// abbreviation. A second file and another company find the units the first one stored.
TEST_F(ImportacaoSpedHandlers, ProductLinesNameTheCodeOfTheirUnit) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  // An item line of the unit given.
  auto Item = [](const std::string& prNum, const std::string& prItem, const std::string& prUnidade) {
    std::string l = C170(prNum, prItem, "10,00", "000", "5102", "10,00", "18,00");
    return l.replace(l.find("|UN|"), 4, "|" + prUnidade + "|");
  };
  struct TArquivo {
    int FEmpresa, FNumero;
    std::string FCNPJ;
    std::vector<std::string> FUnidades;  // 0190 lines
    std::vector<std::string> FItens;     // the unit of each item line
  };
  for (const TArquivo& a : std::vector<TArquivo>{{1, 850, "12345678000195", {"UN", "CXA"}, {"UN", "CXA"}},
                                                 {1, 851, "12345678000195", {"KGX"}, {"cxa", "KGX"}},
                                                 {4, 852, "98765432000198", {"UN"}, {"KGX", "UN"}}}) {
    const std::string n = std::to_string(a.FNumero), e = std::to_string(a.FEmpresa);
    std::vector<std::string> l = {Abertura(a.FCNPJ), "|0001|0|",
                                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|"};
    for (const std::string& u : a.FUnidades) l.push_back("|0190|" + u + "|UNIDADE " + u + "|");
    l.push_back("|0200|P1|PRODUTO UM|||UN|00|22030000||||");
    l.push_back("|0990|" + std::to_string(l.size() + 1) + "|");
    l.push_back("|C001|0|");
    const std::string wTotal = std::to_string(10 * a.FItens.size()) + ",00";
    l.push_back(C100("1", "0", "F1", "00", n, Chave(a.FNumero), "05032024", wTotal, wTotal));
    for (size_t k = 0; k < a.FItens.size(); ++k) l.push_back(Item(std::to_string(k + 1), "P1", a.FItens[k]));
    l.push_back(C190("000", "5102", "18,00", wTotal, wTotal));
    l.push_back("|C990|" + std::to_string(3 + a.FItens.size()) + "|");
    l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
    Executa(a.FEmpresa, Grava(l), true);
    // The line's abbreviation and the abbreviation of the unit its code names.
    std::vector<std::string> wEsperado;
    for (const std::string& u : a.FItens) wEsperado.push_back(UpperCase(u) + "|" + UpperCase(u));
    std::sort(wEsperado.begin(), wEsperado.end());
    EXPECT_EQ(Linhas("SELECT UPPER(O.BDAPEUNIMED), COALESCE(U.BDAPEUNIMED, 'sem unidade') FROM OKA_EMP_TMOVPROSAIIMPORI O "
                     "JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = O.BDCODEMP AND H.BDCHAVE = O.BDCHAVE LEFT JOIN "
                     "TUNIDADEMEDIDA U ON U.BDCODUNIMED = O.BDCODUNIMED WHERE O.BDCODEMP = " + e +
                     " AND H.BDNUMDOCINI = " + n + " ORDER BY 1"),
              wEsperado)
        << n;
    ConfereLivros();
  }
  // Each unit once.
  EXPECT_EQ(Linhas("SELECT BDAPEUNIMED, COUNT(*) FROM TUNIDADEMEDIDA WHERE BDAPEUNIMED IN ('UN', 'CXA', 'KGX') GROUP BY 1 "
                   "ORDER BY 1"),
            (std::vector<std::string>{"CXA|1", "KGX|1", "UN|1"}));
}

// ---- The taxes of a product line as the file gave them ----------------------------------------------------

// Each product line of an entry and of an exit keeps one row of its taxes as read, under the
// document's final key and naming its line (item order and product order); a second run of the same
// file and a run for another company add none and leave the others' rows as they were.
TEST_F(ImportacaoSpedHandlers, ProductLinesKeepTheirTaxesAsReadOnceUnderTheDocumentsKey) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  auto Arquivo = [&](const std::string& prCNPJ) {
    return Grava({Abertura(prCNPJ), "|0001|0|",
                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
                  "|0190|UN|UNIDADE|", "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
                  "|0200|P2|PRODUTO DOIS|||UN|00|22030000|||||", "|0990|7|", "|C001|0|",
                  C100("0", "1", "F1", "00", "950", Chave(950), "05032024", "150,00", "150,00"),
                  C170("1", "P1", "100,00", "000", "1102", "100,00", "18,00", "18,00"),
                  C170("2", "P2", "50,00", "000", "1102", "50,00", "12,00", "6,00"),
                  C190("000", "1102", "18,00", "150,00", "150,00"),
                  C100("1", "0", "F1", "00", "951", Chave(951), "06032024", "80,00", "80,00"),
                  C170("1", "P2", "80,00", "000", "5102", "80,00", "12,00", "9,60"),
                  C190("000", "5102", "12,00", "80,00", "80,00"), "|C990|9|", "|9999|18|"});
  };
  // Per product line of a company: number, item order, product order, ICMS base, rate and value as
  // read, and how many rows as read name the line.
  auto Lidos = [&](const char* prCab, const char* prPro, const char* prOri, int prEmp) {
    return Linhas(std::string("SELECT CAST(H.BDNUMDOCINI AS INTEGER), P.BDORDEM, P.BDORDEMPRO, "
                              "CAST(MAX(O.BDBCICMS) AS NUMERIC(18,2)), CAST(MAX(O.BDALIQICMS) AS NUMERIC(18,2)), "
                              "CAST(MAX(O.BDVLRICMS) AS NUMERIC(18,2)), COUNT(O.BDCHAVE) FROM ") +
                  prPro + " P JOIN " + prCab + " H ON H.BDCODEMP = P.BDCODEMP AND H.BDCHAVE = P.BDCHAVE LEFT JOIN " +
                  prOri + " O ON O.BDCODEMP = P.BDCODEMP AND O.BDCHAVE = P.BDCHAVE AND O.BDORDEM = P.BDORDEM AND "
                  "O.BDORDEMHIST = P.BDORDEMPRO WHERE P.BDCODEMP = " + std::to_string(prEmp) +
                  " GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
  };
  // Rows as read that name no product line.
  auto Soltos = [&](const char* prPro, const char* prOri) {
    return Con()
        .ValorSQL(std::string("SELECT COUNT(*) FROM ") + prOri + " O WHERE NOT EXISTS (SELECT 1 FROM " + prPro +
                  " P WHERE P.BDCODEMP = O.BDCODEMP AND P.BDCHAVE = O.BDCHAVE AND P.BDORDEM = O.BDORDEM AND "
                  "P.BDORDEMPRO = O.BDORDEMHIST)")
        .AsInteger();
  };
  // The two entry lines share one item (same nature and CST).
  const std::vector<std::string> cEntrada = {"950|1|1|100|18|18|1", "950|1|2|50|12|6|1"};
  const std::vector<std::string> cSaida = {"951|1|1|80|12|9,6|1"};
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
    bool FAssistida;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195", true},
                                           {1, "12345678000195", true},
                                           {4, "98765432000198", true}}) {
    Executa(c.FEmpresa, Arquivo(c.FCNPJ), c.FAssistida);
    EXPECT_EQ(Lidos("OKA_EMP_TMOVENT", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVPROENTIMPORI", c.FEmpresa), cEntrada)
        << c.FEmpresa;
    EXPECT_EQ(Lidos("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVPROSAIIMPORI", c.FEmpresa), cSaida)
        << c.FEmpresa;
    EXPECT_EQ(Soltos("OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVPROENTIMPORI"), 0) << c.FEmpresa;
    EXPECT_EQ(Soltos("OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVPROSAIIMPORI"), 0) << c.FEmpresa;
    ConfereLivros();
  }
  EXPECT_EQ(Lidos("OKA_EMP_TMOVENT", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVPROENTIMPORI", 1), cEntrada);
  EXPECT_EQ(Lidos("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVPROSAIIMPORI", 1), cSaida);
}

// ---- Participants and complementary information new in a file -----------------------------------------

// A file of March 2024 of a company: one participant new to the registry (and the stored one),
// an entry from each and an exit to the new one, and a complementary text the first entry names.
std::vector<std::string> ArquivoParticipanteNovo(const std::string& prCNPJEmp, const std::string& prCodPart,
                                                 const std::string& prNome, const std::string& prCNPJ, int prNumero) {
  return {Abertura(prCNPJEmp),
          "|0001|0|",
          "|0150|" + prCodPart + "|" + prNome + "|1058|" + prCNPJ + "||123|3550308||RUA NOVA|9||CENTRO|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0190|UN|UNIDADE|",
          "|0200|P1|PRODUTO UM|||UN|00|22030000|||||",
          "|0450|7|TEXTO COMPLEMENTAR DO ARQUIVO|",
          "|0990|8|",
          "|C001|0|",
          C100("0", "1", prCodPart, "00", std::to_string(prNumero), Chave(prNumero), "05032024", "100,00", "100,00"),
          "|C110|7|COMPLEMENTO|",
          C170("1", "P1", "100,00", "000", "1102", "100,00", "18,00", "18,00"),
          C190("000", "1102", "18,00", "100,00", "100,00"),
          C100("0", "1", "F1", "00", std::to_string(prNumero + 1), Chave(prNumero + 1), "06032024", "50,00", "50,00"),
          C170("1", "P1", "50,00", "000", "1102", "50,00", "18,00", "9,00"),
          C190("000", "1102", "18,00", "50,00", "50,00"),
          // An exit to the new participant (staged in its session, the other path to the books).
          C100("1", "0", prCodPart, "00", std::to_string(prNumero + 5), Chave(prNumero + 5), "07032024", "30,00",
               "30,00"),
          C170("1", "P1", "30,00", "000", "5102", "30,00", "18,00", "5,40"),
          C190("000", "5102", "18,00", "30,00", "30,00"),
          "|C990|12|",
          "|9999|22|"};
}

TEST_F(ImportacaoSpedHandlers, ParticipantsNewInRunsConfirmedOneInsideTheOtherKeepCodesOfTheirOwn) {
  struct TArquivo {
    const char* FNome;
    std::string FCNPJ;
    int FNumero;
    std::string FMascara;
  };
  struct TRodada {
    const char* FNome;
    TArquivo FMatriz, FOutra;
    bool FOutraAssistida;
  };
  const TArquivo wM1{"NOVO DA MATRIZ", "22333444000424", 70, "22.333.444/0004-24"};
  const TArquivo wO1{"NOVO DA OUTRA", "33444555000424", 80, "33.444.555/0004-24"};
  const std::vector<TRodada> wRodadas = {
      {"first runs, the other attended", wM1, wO1, true},
      {"the same files again", wM1, wO1, true},
      {"new participants, the other unattended", {"MAIS UM DA MATRIZ", "44555666000343", 90, "44.555.666/0003-43"},
       {"MAIS UM DA OUTRA", "55666777000505", 100, "55.666.777/0005-05"}, false}};
  // While company 1's review is open, company 4's run stores its own new participant.
  const TRodada* wAtual = nullptr;
  bool wOutraFeita = false;
  OutraDentroDaRevisao(wOutraFeita, [&] {
    const TArquivo& o = wAtual->FOutra;
    Executa(4, Grava(ArquivoParticipanteNovo("98765432000198", "N4", o.FNome, o.FCNPJ, o.FNumero)),
            wAtual->FOutraAssistida);
  });
  for (const TRodada& r : wRodadas) {
    SCOPED_TRACE(r.FNome);
    wAtual = &r;
    wOutraFeita = false;
    const TArquivo& m = r.FMatriz;
    Executa(1, Grava(ArquivoParticipanteNovo("12345678000195", "N1", m.FNome, m.FCNPJ, m.FNumero)), true);
    EXPECT_TRUE(wOutraFeita);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    FRetidas.clear();
    // Each document names, by its number, the participant of the CNPJ its file gave it: the
    // entries from the new and the stored one, the staged exit to the new one.
    auto wDocumentos = [&](int prEmp, const TArquivo& a) {
      const std::string n = std::to_string(a.FNumero);
      return Linhas("SELECT 'E', CAST(H.BDNUMDOCINI AS INTEGER) - " + n + ", T.BDCGCTER, T.BDNOMETER FROM "
                    "OKA_EMP_TMOVENT H JOIN TTERCEIRO T ON T.BDCODTER = H.BDCODTER WHERE H.BDCODEMP = " +
                    std::to_string(prEmp) + " AND CAST(H.BDNUMDOCINI AS INTEGER) BETWEEN " + n + " AND " + n +
                    " + 5 UNION ALL SELECT 'S', CAST(H.BDNUMDOCINI AS INTEGER) - " + n + ", T.BDCGCTER, T.BDNOMETER "
                    "FROM OKA_EMP_TMOVSAI H JOIN TTERCEIRO T ON T.BDCODTER = H.BDCODTER WHERE H.BDCODEMP = " +
                    std::to_string(prEmp) + " AND CAST(H.BDNUMDOCINI AS INTEGER) BETWEEN " + n + " AND " + n +
                    " + 5 ORDER BY 1, 2");
    };
    // (A scheduler run without a movement kind imports the exits only.)
    for (auto [wEmp, a, wEntradas] : {std::tuple{1, m, true}, {4, r.FOutra, r.FOutraAssistida}}) {
      std::vector<std::string> wEsperados = {"S|5|" + a.FMascara + "|" + a.FNome};
      if (wEntradas)
        wEsperados.insert(wEsperados.begin(), {"E|0|" + a.FMascara + "|" + a.FNome,
                                               "E|1|11.222.333/0001-81|Fornecedor cadastrado"});
      EXPECT_EQ(wDocumentos(wEmp, a), wEsperados) << wEmp;
    }
    // One participant of each CNPJ, each with its registry reference.
    EXPECT_EQ(Linhas("SELECT T.BDCGCTER, COUNT(DISTINCT T.BDCODTER), COUNT(R.BDCODTER) FROM TTERCEIRO T LEFT JOIN "
                     "TTERCEIRO_REF R ON R.BDCODTER = T.BDCODTER WHERE T.BDCGCTER IN ('" + m.FMascara + "', '" +
                     r.FOutra.FMascara + "') GROUP BY 1 ORDER BY 1"),
              (std::vector<std::string>{m.FMascara + "|1|1", r.FOutra.FMascara + "|1|1"}));
    ConfereLivros();
  }
}

// A file of March 2024 of a company: one unit (0190), one product, one complementary text (0450)
// and one observation (0460) new to the registries, and an exit whose line names the unit, whose
// analytic line names the observation and whose C110 names the text.
std::vector<std::string> ArquivoUnidadeNova(const std::string& prCNPJEmp, const std::string& prUnidade,
                                            const std::string& prProduto, int prNumero, bool prCom0190 = true) {
  std::string wItem = C170("1", "P9", "40,00", "000", "5102", "40,00", "18,00", "7,20");
  wItem.replace(wItem.find("|UN|"), 4, "|" + prUnidade + "|");
  std::vector<std::string> l = {Abertura(prCNPJEmp),
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0190|" + prUnidade + "|UNIDADE " + prUnidade + "|",
          "|0200|P9|" + prProduto + "|||" + prUnidade + "|00|22030000|||||",
          "|0450|8|COMPLEMENTO " + prUnidade + "|",
          "|0460|OB" + prUnidade + "|OBSERVACAO " + prUnidade + "|",
          "|0990|8|",
          "|C001|0|",
          C100("1", "0", "F1", "00", std::to_string(prNumero), Chave(prNumero), "07032024", "40,00", "40,00"),
          "|C110|8|COMPLEMENTO|",
          wItem,
          Linha({"C190", "000", "5102", "18,00", "40,00", "40,00", "7,20", "0", "0", "0", "0", "OB" + prUnidade}),
          "|C990|6|",
          "|9999|15|"};
  // Without its 0190 line the unit staged is the one the 0200 line names.
  if (!prCom0190) {
    l.erase(l.begin() + 3);
    l[6] = "|0990|7|";
    l.back() = "|9999|14|";
  }
  return l;
}

// Units, products, observations and complementary texts new in two runs of two companies, the later
// confirmed while the first one's review is open: each run keeps codes of its own, so both confirm
// whole and each line names its own unit, product and observation.
TEST_F(ImportacaoSpedHandlers, UnitsNewInRunsConfirmedOneInsideTheOtherKeepCodesOfTheirOwn) {
  for (int e : {1, 4})
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
        std::to_string(e) + ", 202401, 'TRUE', 'TRUE')");
  struct TArquivo {
    std::string FUnidade, FProduto;
    int FNumero;
    bool FCom0190 = true;
  };
  struct TRodada {
    const char* FNome;
    TArquivo FMatriz, FOutra;
    bool FOutraAssistida;
  };
  const TArquivo wM1{"UMA", "PRODUTO DA MATRIZ", 870}, wO1{"UOU", "PRODUTO DA OUTRA", 880};
  const std::vector<TRodada> wRodadas = {
      {"first runs, the other attended", wM1, wO1, true},
      {"the same files again", wM1, wO1, true},
      {"new units, the other unattended", {"UMB", "OUTRO DA MATRIZ", 890}, {"UOB", "OUTRO DA OUTRA", 900}, false},
      {"units only the products name", {"UMC", "TERCEIRO DA MATRIZ", 910, false},
       {"UOC", "TERCEIRO DA OUTRA", 920, false}, true}};
  const TRodada* wAtual = nullptr;
  bool wOutraFeita = false;
  OutraDentroDaRevisao(wOutraFeita, [&] {
    const TArquivo& o = wAtual->FOutra;
    Executa(4, Grava(ArquivoUnidadeNova("98765432000198", o.FUnidade, o.FProduto, o.FNumero, o.FCom0190)),
            wAtual->FOutraAssistida);
  });
  for (const TRodada& r : wRodadas) {
    SCOPED_TRACE(r.FNome);
    wAtual = &r;
    wOutraFeita = false;
    const TArquivo& m = r.FMatriz;
    Executa(1, Grava(ArquivoUnidadeNova("12345678000195", m.FUnidade, m.FProduto, m.FNumero, m.FCom0190)), true);
    EXPECT_TRUE(wOutraFeita);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    FRetidas.clear();
    for (auto [wEmp, a] : {std::pair{1, m}, {4, r.FOutra}}) {
      // The line's abbreviation, the unit its code names, the product its link names.
      EXPECT_EQ(Linhas("SELECT UPPER(O.BDAPEUNIMED), COALESCE(U.BDAPEUNIMED, 'sem unidade'), COALESCE(C.BDDESCPROD, "
                       "'sem produto') FROM OKA_EMP_TMOVPROSAIIMPORI O JOIN OKA_EMP_TMOVSAI H ON H.BDCODEMP = "
                       "O.BDCODEMP AND H.BDCHAVE = O.BDCHAVE LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = "
                       "O.BDCODUNIMED LEFT JOIN OKA_EMP_TMOVPROSAI P ON P.BDCODEMP = H.BDCODEMP AND P.BDCHAVE = "
                       "H.BDCHAVE LEFT JOIN TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND C.BDCODPROD = P.BDCODPROD "
                       "WHERE O.BDCODEMP = " + std::to_string(wEmp) + " AND H.BDNUMDOCINI = " +
                       std::to_string(a.FNumero)),
                (std::vector<std::string>{a.FUnidade + "|" + a.FUnidade + "|" + a.FProduto}))
          << wEmp;
    }
    // Each company keeps its file's observation and complementary text once.
    for (auto [wEmp, a] : {std::pair{1, m}, {4, r.FOutra}}) {
      const std::string e = std::to_string(wEmp);
      EXPECT_EQ(Linhas("SELECT BDCODEXP, BDNOMEOBS FROM OKA_BASE_TOBSERVACAO WHERE BDCODEMP = " + e +
                       " AND BDNOMEOBS = 'OBSERVACAO " + a.FUnidade + "'"),
                std::vector<std::string>{"OB" + a.FUnidade + "|OBSERVACAO " + a.FUnidade})
          << wEmp;
      EXPECT_EQ(Linhas("SELECT BDDESCINFCOM, COUNT(*) FROM OKA_BASE_TCADINFCOM WHERE BDCODEMP = " + e +
                       " AND BDDESCINFCOM = 'COMPLEMENTO " + a.FUnidade + "' GROUP BY 1"),
                std::vector<std::string>{"COMPLEMENTO " + a.FUnidade + "|1"})
          << wEmp;
    }
    EXPECT_EQ(Linhas("SELECT BDSESSAO FROM TMP_OKA_BASE_TCADINFCOM_TEMP"), std::vector<std::string>{});
    // Each unit once; each company's new product once, in its own registry.
    EXPECT_EQ(Linhas("SELECT BDAPEUNIMED, COUNT(*) FROM TUNIDADEMEDIDA WHERE BDAPEUNIMED IN ('" + m.FUnidade + "', '" +
                     r.FOutra.FUnidade + "') GROUP BY 1 ORDER BY 1"),
              (std::vector<std::string>{m.FUnidade + "|1", r.FOutra.FUnidade + "|1"}));
    EXPECT_EQ(Linhas("SELECT BDCODEMP, BDDESCPROD FROM TCADPRO_VINC WHERE BDDESCPROD IN ('" + m.FProduto + "', '" +
                     r.FOutra.FProduto + "') ORDER BY 1"),
              (std::vector<std::string>{"1|" + m.FProduto, "4|" + r.FOutra.FProduto}));
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedHandlers, ComplementaryInformationOfAFileLeavesNothingStaged) {
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    bool FAssistida;
    std::string FCNPJ;
  };
  const std::vector<TCaso> wCasos = {{"attended run", 1, true, "12345678000195"},
                                     {"the same file again", 1, true, "12345678000195"},
                                     {"another company, unattended", 4, false, "98765432000198"}};
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.FNome);
    Executa(c.FEmpresa, Grava(ArquivoParticipanteNovo(c.FCNPJ, "N1", "NOVO", "22333444000424", 70)), c.FAssistida);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    EXPECT_EQ(Linhas("SELECT BDSESSAO, BDORDEMINFCOM, BDCODEMP FROM TMP_OKA_BASE_TCADINFCOM_TEMP"),
              std::vector<std::string>{});
    // The registry keeps the file's text once for the company.
    EXPECT_EQ(Linhas("SELECT BDDESCINFCOM, COUNT(*) FROM OKA_BASE_TCADINFCOM WHERE BDCODEMP = " +
                     std::to_string(c.FEmpresa) + " GROUP BY 1"),
              (std::vector<std::string>{"TEXTO COMPLEMENTAR DO ARQUIVO|1"}));
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedHandlers, AdjustmentDocumentsNamingAParticipantNewInTheFileAreConfirmedWithIt) {
  SQL("INSERT INTO OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDATAINI) VALUES (6, 26, 'SP000001', "
      "'2023-01-01')");
  SQL("INSERT INTO OKA_BASE_TTABAJUICMSST (BDCODAJUICMSST, BDCODUF, BDCODAJUST, BDDESCAJU) VALUES (31, 26, "
      "'SP100001', 'Ajuste ST')");
  SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (501, '55', 'NF-e')");
  auto wArquivo = [&](const std::string& prCNPJEmp) {
    return Grava({Abertura(prCNPJEmp), "|0001|0|",
                  "|0150|N1|NOVO DO AJUSTE|1058|22333444000424||123|3550308||RUA NOVA|9||CENTRO|",
                  "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|", "|0990|5|",
                  "|E001|0|", "|E100|01032024|31032024|", "|E111|SP000001|AJUSTE UM|10,50|",
                  "|E113|N1|55|1||123|05032024||4,00||", "|E113|F1|55|1||124|05032024||6,50||",
                  "|E200|SP|01032024|31032024|", "|E220|SP100001|ST UM|1,00|", "|E240|N1|55|1||321|06032024||1,00||",
                  "|E990|9|", "|9999|16|"});
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    bool FAssistida;
    std::string FCNPJ;
  };
  for (const TCaso& c : {TCaso{"attended run", 1, true, "12345678000195"},
                         {"the same file again", 1, true, "12345678000195"},
                         {"another company, unattended", 4, false, "98765432000198"}}) {
    SCOPED_TRACE(c.FNome);
    Executa(c.FEmpresa, wArquivo(c.FCNPJ), c.FAssistida);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    FRetidas.clear();
    const std::string E = std::to_string(c.FEmpresa);
    EXPECT_EQ(Linhas("SELECT 'E113', D.BDNUMDOC, T.BDCGCTER FROM OKA_EMP_TAJUICMSE113 D JOIN TTERCEIRO T ON "
                     "T.BDCODTER = D.BDCODTER WHERE D.BDCODEMP = " + E +
                     " UNION ALL SELECT 'E240', D.BDNUMDOC, T.BDCGCTER FROM OKA_EMP_TAJUICMSSTE240 D JOIN TTERCEIRO T "
                     "ON T.BDCODTER = D.BDCODTER WHERE D.BDCODEMP = " + E + " ORDER BY 1, 2"),
              (std::vector<std::string>{"E113|123|22.333.444/0004-24", "E113|124|11.222.333/0001-81",
                                        "E240|321|22.333.444/0004-24"}));
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '22.333.444/0004-24'").AsInteger(), 1);
    ConfereLivros();
  }
}

}  // namespace ImportacaoSpedHandlersTest_
