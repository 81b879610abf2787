// The note and person records with their JSON form, the parser base (fields of separated lines,
// dates, the company check, duplicates, the loops over bad files), the XMLX loader and the value
// routines the layouts share.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Leiautes.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace BaseNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

std::string Temporario(const std::string& prNome, const std::string& prTexto) {
  const std::string a = ::testing::TempDir() + prNome;
  WriteFileBytes(a, prTexto);
  return a;
}

// ---- records and their JSON form

TEST(NFSeRegistros, EmptyNoteCancellationAndWriteThenRead) {
  TNF_SERV n;
  EXPECT_EQ(n.wIndicadorObra, -1);
  EXPECT_EQ(n.wIndicativoCPRB, -1);
  // Every field set to a value of its own.
  int k = 0;
  for (const TCampoNF_SERV& c : CamposNF_SERV()) {
    ++k;
    std::visit(
        [&](auto m) {
          using T = std::decay_t<decltype(n.*m)>;
          if constexpr (std::is_same_v<T, std::string>)
            n.*m = "t" + std::to_string(k);
          else if constexpr (std::is_same_v<T, Currency>)
            n.*m = Currency(k) + C("0.1234");
          else if constexpr (std::is_same_v<T, int>)
            n.*m = k;
          else if constexpr (std::is_same_v<T, bool>)
            n.*m = true;
        },
        c.Membro);
  }
  nlohmann::json j;
  j["NFSeProc"] = nlohmann::json::array({nlohmann::json::parse(n.fReturnObjectToJSon())});
  EXPECT_TRUE(j["NFSeProc"][0].contains("wIDCNAE"));
  TListaPessoasNFSe p;
  TListaNotasNFSe l;
  pUnMarshallJSONNFSe(j, p, l);
  ASSERT_EQ(l.Count(), 1);
  const TNF_SERV& r = l.Item(0);
  const TNF_SERV wVazia;
  int wLidos = 0;
  for (const TCampoNF_SERV& c : CamposNF_SERV())
    std::visit(
        [&](auto m) {
          if (c.Lido) {
            ++wLidos;
            EXPECT_TRUE(r.*m == n.*m) << c.Nome;
          } else {
            EXPECT_TRUE(r.*m == wVazia.*m) << c.Nome;
          }
        },
        c.Membro);
  EXPECT_EQ(wLidos, 114);

  // Cancelled: every amount 0, codes and texts kept.
  n.pCancelaNFSe();
  for (const TCampoNF_SERV& c : CamposNF_SERV()) {
    if (auto m = std::get_if<Currency TNF_SERV::*>(&c.Membro)) {
      EXPECT_EQ(n.**m, Currency()) << c.Nome;
    }
  }
  EXPECT_EQ(n.wSitTrib.substr(0, 1), "t");
}

TEST(NFSeRegistros, ReaderOfTheProcessingAnswer) {
  const auto j = nlohmann::json::parse(R"({
    "PessoasProc": [
      {"bdCNPJCPF": "12345678000195", "bdNOME": "Primeiro", "bdEHCLIENTE": true, "bdTIPOPESSOA": 0},
      {"bdCNPJCPF": "12345678000195", "bdNOME": "Segundo", "bdAPELIDO": "0"},
      {"bdCNPJCPF": " ", "bdNOME": "Estrangeira sem documento de nome longo"}],
    "NFSeProc": [
      {"wNrDocInicial": "1", "wVlrContabil": 1000, "wBaseISSQN": 0, "wValorISSQN": 50, "wAliqISSQN": 5,
       "wSitTrib": "1", "wIdCliente": "11.222.333/0001-81", "wTipoLancSP": "E", "wCodAtv": "1401"},
      {"wNrDocInicial": "2", "wVlrContabil": 1000.05, "wValorISSQN": 50, "wAliqISSQN": 5},
      {"wNrDocInicial": "3", "wVlrContabil": 1000.20, "wValorISSQN": 50, "wAliqISSQN": 5},
      {"wNrDocInicial": "4", "wVlrContabil": 0, "wValorISSQN": 0, "wItensNota": {
        "1": {"wBaseISSQN": 100, "wAliqISSQN": 2, "wSitTrib": "1"},
        "2": {"wVlrContabil": 50, "wBaseISSQN": 0, "wValorISSQN": 3, "wAliqISSQN": 0},
        "3": {"wBaseISSQN": 0, "wValorISSQN": 4, "wAliqISSQN": 4}}}]})");
  TListaPessoasNFSe p;
  TListaNotasNFSe l;
  l.Obtem("1");  // one record already there: the new ones follow it
  pUnMarshallJSONNFSe(j, p, l, "11222333000181");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p.Busca("12345678000195")->bdNOME, "Segundo");
  EXPECT_EQ(p.Busca("12345678000195")->bdAPELIDO, "Segundo");
  EXPECT_FALSE(p.Busca("12345678000195")->bdEHCLIENTE);
  EXPECT_NE(p.Busca("Estrangeira sem docu"), nullptr);
  ASSERT_EQ(l.Count(), 7);
  const TNF_SERV& a = *l.Busca("2");
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wSitTrib, "01");
  EXPECT_EQ(a.wTipoLancSP, "R");
  EXPECT_EQ(a.wCodAtvSer, "1401");
  EXPECT_EQ(l.Busca("3")->wBaseISSQN, C("1000.05"));
  EXPECT_EQ(l.Busca("4")->wBaseISSQN, C("1000"));
  // Three items: three records under n + 1 ... n + 3.
  EXPECT_EQ(l.Busca("5")->wBaseISSQN, C("100"));
  EXPECT_EQ(l.Busca("5")->wValorISSQN, C("2"));
  EXPECT_EQ(l.Busca("5")->wSitTrib, "01");
  EXPECT_EQ(l.Busca("6")->wBaseISSQN, Currency());  // rate 0: no base from the ISS, no division
  EXPECT_EQ(l.Busca("6")->wVlrContabil, C("50"));
  EXPECT_EQ(l.Busca("7")->wBaseISSQN, C("100"));
  // Without members the lists stay empty.
  TListaPessoasNFSe p2;
  TListaNotasNFSe l2;
  pUnMarshallJSONNFSe(nlohmann::json::object(), p2, l2);
  EXPECT_TRUE(p2.IsEmpty() && l2.IsEmpty());
}

TEST(NFSeRegistros, ListsSortedWithoutCaseOrInTheOrderAdded) {
  TListaNotasNFSe l;
  l.Obtem("b").wNrDocInicial = "1";
  l.Obtem("A");
  EXPECT_EQ(&l.Obtem("B"), l.Busca("b"));
  EXPECT_EQ(l.Chave(0), "A");
  TListaNotasNFSe u;
  u.SetOrdenada(false);
  u.Obtem("b");
  u.Obtem("a");
  u.Obtem("B");
  ASSERT_EQ(u.Count(), 2);
  EXPECT_EQ(u.Chave(0), "b");
  u.Remove("A");
  EXPECT_EQ(u.Count(), 1);
}

// ---- routines of the base

TEST(NFSeBase, SeparatedFieldsDatesAndKinds) {
  using O = TObjNFSeImport;
  EXPECT_EQ(O::fRetornaCampoTXT(3, "a;b;c", ';'), "c");
  EXPECT_EQ(O::fRetornaCampoTXT(3, ";a;b;c;", ';'), "c");
  EXPECT_EQ(O::fRetornaCampoTXT(5, "a;b;c", ';'), "");
  EXPECT_EQ(O::fRetornaCampoTXT(2, "a;\"x;y\";c", ';', true), "x;y");
  EXPECT_EQ(O::fRetornaCampoTXT(2, "a;\"x;y\";c", ';'), "\"x;y\"");
  EXPECT_EQ(O::fRetornaCampoTXT(3, "a;\"x;y\";c", ';'), "c");
  EXPECT_EQ(O::fRetornaCampoTXT(2, "a;b#c", ';'), "b;c");
  for (const char* t : {"R", "Recebida", "Tomado"}) EXPECT_EQ(O::fTipoServicoInteger(t), 2) << t;
  EXPECT_EQ(O::fTipoServicoInteger("E"), 1);
  EXPECT_EQ(O::fTipoServicoInteger(""), 1);
  EXPECT_EQ(O::fTipoServicoString(2), "R");
}

TEST(NFSeBase, CompanyCheckMessagesAndDuplicatesAcrossRuns) {
  TComponent d(nullptr);
  TObjNFSeImport_4RSistemas p(&d);
  p.pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "12.345-6", 0);
  TTipoNota t = tnNaoPertence;
  EXPECT_TRUE(p.fIsCNPJCPFArquivoValido("11.222.333/0001-81", "x", t));
  EXPECT_EQ(t, tnEmitida);
  EXPECT_TRUE(p.fIsCNPJCPFArquivoValido("0123456", "x", t));  // by its municipal registration
  EXPECT_EQ(t, tnEmitida);
  EXPECT_TRUE(p.fIsCNPJCPFArquivoValido(cCNPJOutroNFSe, cCNPJEmpresaNFSe, t));
  EXPECT_EQ(t, tnRecebida);
  // One foreign note: the long message with both documents; several: the short one, once.
  p.FQtdNFSeArq = 0;
  EXPECT_FALSE(p.fIsCNPJCPFArquivoValido(cCNPJOutroNFSe, "11444777000161", t));
  EXPECT_EQ(t, tnNaoPertence);
  ASSERT_EQ(p.FListaIncons.size(), 1u);
  // A file the parser was given no name for is told without one.
  EXPECT_EQ(p.FListaIncons[0], "O arquivo não pertence a esta empresa!\r CNPJ do prestador no arquivo: "
                               "'12.345.678/0001-95'.\r CNPJ do tomador no arquivo: '11.444.777/0001-61'.\r CNPJ da "
                               "empresa selecionada: '11.222.333/0001-81'.");
  p.FQtdNFSeArq = 3;
  p.fIsCNPJCPFArquivoValido(cCNPJOutroNFSe, "11444777000161", t);
  p.fIsCNPJCPFArquivoValido(cCNPJOutroNFSe, "11444777000162", t);
  p.fIsCNPJCPFArquivoValido(cCNPJOutroNFSe, "1", t, true);
  ASSERT_EQ(p.FListaIncons.size(), 2u);
  EXPECT_EQ(p.FListaIncons[1], "O arquivo não pertence a esta empresa!\r CNPJ da empresa selecionada: "
                               "'11.222.333/0001-81'.");
  EXPECT_FALSE(p.fVerificaNotasDuplicadas("nota-1"));
  EXPECT_TRUE(p.fVerificaNotasDuplicadas("NOTA-1"));
  TListaNotasNFSe n, c;
  TListaPessoasNFSe s;
  p.ExtrairDados(n, s, c);
  EXPECT_TRUE(p.fVerificaNotasDuplicadas("nota-1"));
}

// Bad files in one run: each gives its line and the next file is read, by every loop.
// The one company check the readers ask for a note's side: by the digits of the CNPJ however the
// file writes it, the provider also by the company's municipal registration; a company without a
// CNPJ is no party by an empty document.
TEST(NFSeBase, TheCompanysSideOfANoteByItsDocumentsOrItsRegistration) {
  TComponent d(nullptr);
  TObjNFSeImport_4RSistemas p(&d);
  p.pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "12.345-6", 0);
  const struct {
    const char* Prestador;
    const char* Tomador;
    TTipoNota Lado;
  } wCasos[] = {
      {"11.222.333/0001-81", cCNPJOutroNFSe, tnEmitida},   {"11222333000181", "", tnEmitida},
      {"0123456", cCNPJOutroNFSe, tnEmitida},             {cCNPJOutroNFSe, "11.222.333/0001-81", tnRecebida},
      {cCNPJOutroNFSe, "529.982.247-25", tnNaoPertence}, {"", "", tnNaoPertence},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(std::string(c.Prestador) + " / " + c.Tomador);
    EXPECT_EQ(p.LadoDaEmpresa(c.Prestador, c.Tomador), c.Lado);
    EXPECT_EQ(p.PrestadorEhEmpresa(c.Prestador), c.Lado == tnEmitida);
  }
  TObjNFSeImport_4RSistemas s(&d);
  s.pSetEmpresa(2, 0, "", Currency(), "", 0);
  EXPECT_EQ(s.LadoDaEmpresa("", ""), tnNaoPertence);
  EXPECT_FALSE(s.PrestadorEhEmpresa(""));
  EXPECT_TRUE(p.FListaIncons.empty());  // the check itself tells nothing
}

TEST(NFSeBase, EachBadFileGivesItsLineAndTheNextIsRead) {
  const std::string wBom = ArquivoNFSe("nfsegiap", "tomada.xml");
  const std::string wTruncado = Temporario("truncado.xml", "<nfe><NotaFiscal><NfeCabecario>");
  const std::string wDoctype = Temporario("doctype.xml", "<!DOCTYPE nfe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><nfe>&x;</nfe>");
  const std::string wGrande = Temporario("grande.xml", std::string(9000, ' ') + "<nfe/>");
  const std::string wOutro = ArquivoNFSe("ariss", "emitida.xml");
  TObjNFSeImport::SetTamanhoMaximoArquivo(8000);
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_NFSeGiap", {wTruncado, wDoctype, wGrande, wOutro, "/nao/existe.xml", wBom});
  TObjNFSeImport::SetTamanhoMaximoArquivo(0);
  EXPECT_EQ(r.Notas.Count(), 1);
  ASSERT_EQ(r.Incons.size(), 5u);
  for (const std::string& a : {wTruncado, wDoctype, wGrande, std::string("/nao/existe.xml")})
    EXPECT_TRUE(std::any_of(r.Incons.begin(), r.Incons.end(), [&](const std::string& m) {
      return m.rfind("Ocorreu erro ", 0) == 0 && m.find(" ao extrair dados do arquivo: " + a) != std::string::npos;
    })) << a;
  EXPECT_NE(std::find(r.Incons.begin(), r.Incons.end(), "Nenhuma nota deste leiaute no arquivo: " + wOutro),
            r.Incons.end());
  EXPECT_NE(r.Incons[2].find("acima do limite"), std::string::npos);

  // The XMLX loop and the text loop alike.
  TLeituraNFSe x;
  LeNFSe(x, "TObjNFSeImport_ARISS", {wTruncado, ArquivoNFSe("ariss", "tomada.xml")});
  EXPECT_EQ(x.Notas.Count(), 1);
  ASSERT_EQ(x.Incons.size(), 1u);
  EXPECT_EQ(x.Incons[0].rfind("Ocorreu erro ", 0), 0u);
  TLeituraNFSe t;
  LeNFSe(t, "TObjNFSeImport_4RSistemas", {"/nao/existe.txt", wBom, ArquivoNFSe("4rsistemas", "tomada.txt")});
  EXPECT_EQ(t.Notas.Count(), 2);
  EXPECT_EQ(t.Incons.size(), 2u);
  // No file and a path that does not exist: nothing read, nothing said.
  TLeituraNFSe v;
  LeNFSe(v, "TObjNFSeImport_4RSistemas", {}, cCNPJEmpresaNFSe, [](TObjNFSeImport& o) { o.SetCaminho("/nao/existe"); });
  EXPECT_TRUE(v.Notas.IsEmpty() && v.Incons.empty());
  for (const auto& a : {wTruncado, wDoctype, wGrande}) std::remove(a.c_str());
}

// ---- the XMLX loader

class TParserXMLXTeste : public TObjNFSeImportXMLX {
  KVT_CLASS(TParserXMLXTeste, TObjNFSeImportXMLX)

public:
  explicit TParserXMLXTeste(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FFormatoImp = tfXMLX;
    FNodeXML = "nota";
  }
  std::vector<std::string> Vistos;
  int Finais = 0;

protected:
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe&, TListaPessoasNFSe&) override {
    Vistos.push_back(prNode->FTagName + ":" + prNode->GetNodeValueByName_Str("n"));
    prNotas.Obtem(std::to_string(prNotas.Count() + 1));
  }
  void SetDadosFinais(TListaNotasNFSe&, TListaPessoasNFSe&, TListaNotasNFSe&) override { ++Finais; }
};

TEST(NFSeXMLX, FragmentReadInsideTheMainElementWithoutTouchingTheFile) {
  const std::string wTexto = "<nota><n>1</n></nota>\n<nota><n>2</n></nota>\n";
  const std::string a = Temporario("fragmento.xml", wTexto);
  TComponent d(nullptr);
  TParserXMLXTeste p(&d);
  TListaArquivosNFSe l{{a, 0}};
  p.FListArqs = &l;
  TListaNotasNFSe n, c;
  TListaPessoasNFSe s;
  for (int i = 0; i < 2; ++i) {
    p.Vistos.clear();
    p.ExtrairDados(n, s, c);
    EXPECT_EQ(p.Vistos, (std::vector<std::string>{"nota:1", "nota:2"}));
    EXPECT_EQ(ReadFileBytes(a), wTexto);
  }
  EXPECT_EQ(p.Finais, 2);
  // With the main element as parent: the parent once, then each of the three notes.
  WriteFileBytes(a, "<ListaGeralKVT><nota><n>1</n></nota><nota><n>2</n></nota><nota><n>3</n></nota></ListaGeralKVT>");
  p.SetFNodeXMLPai("ListaGeralKVT");
  p.Vistos.clear();
  p.ExtrairDados(n, s, c);
  EXPECT_EQ(p.Vistos, (std::vector<std::string>{"ListaGeralKVT:", "nota:1", "nota:2", "nota:3"}));
  // A parent that is not there, no note element: the alternative names, the first that occurs.
  WriteFileBytes(a, "<?xml version=\"1.0\"?><r><outra><n>9</n></outra></r>");
  p.SetFNodeXMLPai("naoexiste");
  p.FListaNodes = {"ausente", "outra"};
  p.Vistos.clear();
  p.ExtrairDados(n, s, c);
  EXPECT_EQ(p.Vistos, (std::vector<std::string>{"outra:9"}));
  // Delivered content: read without preparing the lists.
  p.Vistos.clear();
  const int wAntes = n.Count();
  p.ExtraiXML_Pulvo("<nota><n>5</n></nota>", n, s, c, cCNPJEmpresaNFSe);
  EXPECT_EQ(p.Vistos, (std::vector<std::string>{"nota:5"}));
  EXPECT_EQ(n.Count(), wAntes + 1);
  std::remove(a.c_str());
}

// ---- value routines

TEST(NFSeValores, ActivityCodesRatesAndAmounts) {
  struct TCaso {
    const char* Codigo;
    TMaskCodAtvMun Mascara;
    bool Ponto;
    const char* Esperado;
  };
  const TCaso cCasos[] = {{"1401", tmX_XX, true, "14.01"}, {"1401", tmXX_XX, true, "14.01"},
                          {"107", tmX_XX, true, "1.07"},   {"107", tmXX_XX, false, "01.07"},
                          {"0107", tmX_XX, true, "1.07"},  {"0107", tmX_XX, false, "107"},
                          {"01.07", tmX_XX, true, "1.07"}, {"01.07", tmXX_XX, true, "01.07"},
                          {"1.07", tmXX_XX, true, "01.07"}, {" 107 ", tmXX_XX, true, "01.07"},
                          {"14010", tmX_XX, true, "1.40"}, {"", tmX_XX, true, ""},
                          {"", tmXX_XX, true, ""}};
  for (const TCaso& c : cCasos) EXPECT_EQ(fTrataCodAtv(c.Codigo, c.Mascara, c.Ponto), c.Esperado) << c.Codigo;

  TXMLX_Doc d;
  ASSERT_TRUE(pCarregaArquivoXML(d, "<r><a>5.00</a><b>500</b><c>5</c><e>0.05</e><f>2,5</f><g>1.234,56</g>"
                                    "<h>1234.56</h><i>R$ 1.234,56</i><j>R$</j><k>A @@e@@ B</k></r>", true));
  const TXMLX_Node* r = d.FNode;
  // Rates through the field unit, a whole number of 100 or more in hundredths and a fraction as such:
  // 5.00, 500, 5 and 0.05 are 5 %; 2,5 is 2,5 % (not hundredths of it); a missing element is 0.
  const std::vector<std::pair<const char*, const char*>> cAliquotas{
      {"a", "5"}, {"b", "5"}, {"c", "5"}, {"e", "5"}, {"f", "2.5"}, {"z", "0"}};
  for (const auto& [e, v] : cAliquotas) {
    EXPECT_EQ(fAliquotaElementoNFSe(r, e, cNumeroQualquer, faCentesimosFracaoOuPercentual, beNomeCompleto), C(v)) << e;
    EXPECT_EQ(fAliquotaElementoNFSe(r, e, cNumeroQualquer, faCentesimosFracaoOuPercentual, beFilho), C(v)) << e;
    EXPECT_EQ(fAliquotaElementoNFSe(r, e, cNumeroQualquer, faCentesimosFracaoOuPercentual), C(v)) << e;
  }
  // Amounts by the layout's written form: with grouping "1.234,56" and "1234.56" are one amount;
  // without it "1.234,56" refuses the note instead of reading 0.
  EXPECT_EQ(fValorElementoNFSe(r, "g", cNumeroQualquerMilhar, beFilho), C("1234.56"));
  EXPECT_EQ(fValorElementoNFSe(r, "h", cNumeroQualquerMilhar, beFilho), C("1234.56"));
  EXPECT_THROW(fValorElementoNFSe(r, "g", cNumeroQualquer, beNomeCompleto), ECampoNFSe);
  EXPECT_EQ(fValorElementoNFSe(r, "h", cNumeroQualquer, beNomeCompleto), C("1234.56"));
  const TFormaNumero wMoeda{.Decimal = mdQualquer, .Milhar = true, .Moeda = true};
  EXPECT_EQ(fValorElementoNFSe(r, "i", wMoeda, beNomeCompleto), C("1234.56"));
  EXPECT_EQ(fValorElementoNFSe(r, "j", wMoeda, beNomeCompleto), Currency());
  EXPECT_THROW(fValorElementoNFSe(r, "i", cNumeroQualquerMilhar), ECampoNFSe);  // the sign is read only when the form says
  EXPECT_EQ(fStringXML_NSFE(r, "k"), "A & B");
}

}  // namespace BaseNFSeTest_
