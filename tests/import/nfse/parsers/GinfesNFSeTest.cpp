// The Ginfes parser over its fixture and over small notes made from one template (a case changes
// only what it is about): direction and keys, cancellation by its confirmation, replaced notes,
// activity codes, the GISS kind and the conditional discount.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Ginfes.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace GinfesNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

struct TNota {
  std::string Numero = "7";
  std::string Prestador = cCNPJEmpresaNFSe;
  std::string Tomador = cCNPJOutroNFSe;
  std::string Valores = "<ValorServicos>1000.00</ValorServicos><IssRetido>2</IssRetido><ValorIss>50.00</ValorIss>"
                        "<BaseCalculo>1000.00</BaseCalculo><Aliquota>0.05</Aliquota>";
  std::string Item = "1401";
  std::string Cidade = "3518701";
  std::string Extra;      // inside InfNfse
  std::string ServExtra;  // inside Servico
  std::string ForaDoNfse; // inside CompNfse, after Nfse
  std::string TomadorXml; // replaces the taker element when not empty
};

std::string XmlNota(const TNota& n) {
  const std::string wTomador = !n.TomadorXml.empty() ? n.TomadorXml
      : "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>" + n.Tomador +
        "</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Tomador</RazaoSocial><Endereco><Endereco>Rua T</Endereco>"
        "<Numero>1</Numero><CodigoMunicipio>3550308</CodigoMunicipio></Endereco></TomadorServico>";
  return "<CompNfse><Nfse><InfNfse><Numero>" + n.Numero + "</Numero><DataEmissao>2024-05-10T10:00:00</DataEmissao>" +
         n.Extra + "<Servico><Valores>" + n.Valores + "</Valores><ItemListaServico>" + n.Item +
         "</ItemListaServico><MunicipioPrestacaoServico>" + n.Cidade + "</MunicipioPrestacaoServico>" + n.ServExtra +
         "</Servico><PrestadorServico><IdentificacaoPrestador><Cnpj>" + n.Prestador +
         "</Cnpj></IdentificacaoPrestador><RazaoSocial>Prestador</RazaoSocial></PrestadorServico>" + wTomador +
         "</InfNfse></Nfse>" + n.ForaDoNfse + "</CompNfse>";
}

std::string Arquivo(const std::string& prNome, const std::vector<TNota>& prNotas) {
  const auto d = escrita::teste::PastaDoProcesso() / "ginfes";
  std::filesystem::create_directories(d);
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConsultarNfseResposta><ListaNfse>";
  for (const TNota& n : prNotas) x += XmlNota(n);
  x += "</ListaNfse></ConsultarNfseResposta>\n";
  const std::string p = (d / prNome).string();
  std::ofstream(p, std::ios::binary) << x;
  return p;
}

void Le(TLeituraNFSe& r, const std::vector<std::string>& prArquivos,
        const std::function<void(TObjNFSEImport_Ginfes&)>& prAjusta = {}) {
  LeNFSe(r, "TObjNFSEImport_Ginfes", prArquivos, cCNPJEmpresaNFSe, [&](TObjNFSeImport& o) {
    if (prAjusta) prAjusta(dynamic_cast<TObjNFSEImport_Ginfes&>(o));
  });
}
void Le(TLeituraNFSe& r, const std::vector<TNota>& prNotas,
        const std::function<void(TObjNFSEImport_Ginfes&)>& prAjusta = {}) {
  Le(r, std::vector<std::string>{Arquivo("notas.xml", prNotas)}, prAjusta);
}

TEST(GinfesNFSe, PrefixedFileIssuedAndReceivedNoteFiveAreTwoNotes) {
  TLeituraNFSe r;
  Le(r, {ArquivoNFSe("ginfes", "lote.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);
  // The same client on both sides of a note 5: one issued and one received note.
  int wEmitidas = 0, wRecebidas = 0;
  for (int i = 0; i < r.Notas.Count(); ++i) {
    const TNF_SERV& n = r.Notas.Item(i);
    if (n.wNrDocInicial != "5") continue;
    if (n.wTipoLancSP == "E") {
      ++wEmitidas;
      EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
      EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
      EXPECT_EQ(n.wVlrContabil, C("1000.00"));
      EXPECT_EQ(n.wCodServ, "14.01");
      EXPECT_EQ(n.wDtEmissao, "20240506");
      EXPECT_EQ(n.wTipoNFGISS, "1");
      EXPECT_EQ(n.wUFNota, "SP");
    } else {
      ++wRecebidas;
      EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
      EXPECT_EQ(n.wFornecedor, cCNPJOutroNFSe);
      EXPECT_EQ(n.wVlrISSRet, C("20.00"));
      EXPECT_EQ(n.wTipoNFGISS, "5");
      EXPECT_EQ(n.wCodServ, "01.07");
    }
  }
  EXPECT_EQ(wEmitidas, 1);
  EXPECT_EQ(wRecebidas, 1);
  const TNF_SERV& c = r.Nota("6");
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(c.wObservacao, "NFS-e cancelada");
  EXPECT_EQ(c.wVlrContabil, Currency());
  // The other party once, from its first note.
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdNOME, "Cliente Guarulhos Indústria Ltda");
  EXPECT_EQ(p->bdUF, "SP");
  EXPECT_EQ(p->bdENDERECO, "Rua das Flores,45");
  EXPECT_EQ(p->bdFONE, "1124440000");
  EXPECT_EQ(p->bdIM, "555");
  EXPECT_TRUE(p->bdEHCLIENTE);
}

TEST(GinfesNFSe, IssuedAndReceivedWithTheSameNumberAndTwoCounterparts) {
  TNota a, b;
  a.Numero = b.Numero = "5";
  b.Prestador = cCNPJOutroNFSe;
  b.Tomador = cCNPJEmpresaNFSe;
  TNota c = b;
  c.Prestador = "99888777000166";
  TLeituraNFSe r;
  Le(r, {a, b, c});
  EXPECT_EQ(r.Notas.Count(), 3);
  Currency wTotal;
  for (int i = 0; i < r.Notas.Count(); ++i) wTotal += r.Notas.Item(i).wVlrContabil;
  EXPECT_EQ(wTotal, C("3000.00"));
}

TEST(GinfesNFSe, CancellationFollowsTheConfirmation) {
  const std::string wConf = "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>";
  struct {
    const char* Sucesso;
    bool Cancelada;
  } wCasos[] = {{"true", true}, {"TRUE", true}, {"false", false}};
  for (const auto& k : wCasos) {
    TNota n;
    n.ForaDoNfse = wConf + k.Sucesso + "</Sucesso></InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>";
    TLeituraNFSe r;
    Le(r, {n});
    const TNF_SERV& x = r.Nota("7");
    EXPECT_EQ(x.wSitTrib == "C", k.Cancelada) << k.Sucesso;
    EXPECT_EQ(x.wTipoNFGISS == "2", k.Cancelada) << k.Sucesso;
    EXPECT_EQ(x.wObservacao == "NFS-e cancelada", k.Cancelada) << k.Sucesso;
    EXPECT_EQ(x.wVlrContabil, k.Cancelada ? Currency() : C("1000.00")) << k.Sucesso;
  }
}

TEST(GinfesNFSe, ActivityCodes) {
  struct {
    const char* Item;
    const char* Cidade;
    const char* CodTrib;
    const char* Serv;
    const char* AtvSer;
  } wCasos[] = {{"107", "3518701", "", "01.07", ""},
                {"1401", "3518701", "", "14.01", ""},
                {"14011", "3518701", "", "14.011", ""},
                {"14.01", "3518701", "", "14.01", ""},
                {"1401", "3525904", "010203/Consultoria", "14.01", "01.02.03"},
                {"1401", "3525904", "01.02.03", "14.01", "01.02.03"},
                {"1401", "3518701", "010203/Consultoria", "14.01", ""}};
  for (const auto& k : wCasos) {
    TNota n;
    n.Item = k.Item;
    n.Cidade = k.Cidade;
    n.ServExtra = std::string("<CodigoTributacaoMunicipio>") + k.CodTrib + "</CodigoTributacaoMunicipio>";
    TLeituraNFSe r;
    Le(r, {n});
    EXPECT_EQ(r.Nota("7").wCodServ, k.Serv) << k.Item;
    EXPECT_EQ(r.Nota("7").wCodAtvSer, k.AtvSer) << k.Item << " " << k.Cidade;
  }
}

TEST(GinfesNFSe, NatureGivesTheGissKind) {
  struct {
    const char* Natureza;
    const char* Tipo;
  } wCasos[] = {{"1", "1"}, {"2", "1"}, {"3", "4"}, {"4", "7"}, {"5", "8"}, {"6", "8"}, {"", "1"}};
  for (const auto& k : wCasos) {
    TNota n;
    if (*k.Natureza) n.Extra = std::string("<NaturezaOperacao>") + k.Natureza + "</NaturezaOperacao>";
    TLeituraNFSe r;
    Le(r, {n});
    EXPECT_EQ(r.Nota("7").wTipoNFGISS, k.Tipo) << k.Natureza;
  }
}

TEST(GinfesNFSe, ReplacedNoteIsMarkedWithTheNewNumber) {
  TNota a, b;
  a.Numero = "8";
  b.Numero = "9";
  b.Extra = "<NfseSubstituida>8</NfseSubstituida>";
  for (bool wZerar : {false, true}) {
    TLeituraNFSe r;
    Le(r, {a, b}, [&](TObjNFSEImport_Ginfes& p) { p.FZerarCanc = wZerar; });
    const TNF_SERV& x = r.Nota("8");
    EXPECT_EQ(x.wSitTrib, "C");
    EXPECT_EQ(x.wTipoNFGISS, "2");
    EXPECT_EQ(x.wObservacao, "Substituida pela NFS-e número: 9");
    EXPECT_EQ(x.wVlrContabil, wZerar ? Currency() : C("1000.00"));
    EXPECT_EQ(r.Nota("9").wSitTrib, "N");
  }
}

TEST(GinfesNFSe, ConditionalDiscountTakenOffTheBaseWithTheWithholdings) {
  TNota n;
  n.Valores = "<ValorServicos>1000.00</ValorServicos><IssRetido>2</IssRetido><ValorIss>50.00</ValorIss>"
              "<BaseCalculo>1000.00</BaseCalculo><Aliquota>0.05</Aliquota><ValorInss>11.00</ValorInss>"
              "<DescontoCondicionado>100.00</DescontoCondicionado>";
  for (bool wAbater : {true, false}) {
    TLeituraNFSe r;
    Le(r, {n}, [&](TObjNFSEImport_Ginfes& p) { p.FAbaterDescontoCondicionado = wAbater; });
    const TNF_SERV& x = r.Nota("7");
    EXPECT_EQ(x.wBaseISSQN, wAbater ? C("900.00") : C("1000.00"));
    EXPECT_EQ(x.wValorISSQN, wAbater ? C("45.00") : C("50.00"));
    EXPECT_EQ(x.wVlrINSS, wAbater ? C("9.90") : C("11.00"));
    EXPECT_EQ(x.wVlrDesconto, wAbater ? C("100.00") : Currency());
    EXPECT_EQ(x.wVlrContabil, wAbater ? C("900.00") : C("1000.00"));
  }
}

TEST(GinfesNFSe, TakerWithoutIdentificationAndForeignTaker) {
  TNota n;
  n.TomadorXml = "<TomadorServico><RazaoSocial>Consumidor</RazaoSocial></TomadorServico>";
  TLeituraNFSe r;
  Le(r, {n}, [](TObjNFSEImport_Ginfes& p) { p.wUFCliente = "SP"; });
  EXPECT_EQ(r.Nota("7").wIdCliente, "");
  EXPECT_EQ(r.Nota("7").wUFNota, "SP");
  EXPECT_EQ(r.Pessoas.Count(), 0);

  TNota e;
  e.TomadorXml = "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>00000000000000</Cnpj><Cpf>12345678909</Cpf>"
                 "</CpfCnpj></IdentificacaoTomador><RazaoSocial>Foreign Buyer Incorporated</RazaoSocial><Endereco>"
                 "<Cidade>Miami</Cidade><Estado>EX</Estado></Endereco></TomadorServico>";
  TLeituraNFSe s;
  Le(s, {e});
  const TCLIENTES_FORNECEDORES* p = s.Pessoas.Busca("12345678909");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdTIPOPESSOA, 2);
  EXPECT_EQ(p->bdCODCID, "9999999");
  EXPECT_EQ(p->bdAPELIDO, "Foreign Buyer Incorp");
  EXPECT_EQ(s.Nota("7").wCodCidNota, "9999999");
}

TEST(GinfesNFSe, ServiceKindFiltersTheSide) {
  TNota a, b;
  a.Numero = "1";
  b.Numero = "2";
  b.Prestador = cCNPJOutroNFSe;
  b.Tomador = cCNPJEmpresaNFSe;
  struct {
    int Tipo;
    std::vector<std::string> Lidas;
  } wCasos[] = {{0, {"1", "2"}}, {1, {"1"}}, {2, {"2"}}};
  for (const auto& k : wCasos) {
    TLeituraNFSe r;
    Le(r, {a, b}, [&](TObjNFSEImport_Ginfes& p) { p.FTipoServico = k.Tipo; });
    ASSERT_EQ(r.Notas.Count(), static_cast<int>(k.Lidas.size())) << k.Tipo;
    for (const auto& n : k.Lidas) EXPECT_NO_THROW(r.Nota(n)) << k.Tipo;
  }
}

TEST(GinfesNFSe, ForeignFileLeavesTheListWithItsMessage) {
  TNota a;
  a.Prestador = "99888777000166";
  a.Tomador = "55444333000122";
  const std::string wEstranho = Arquivo("estranho.xml", {a});
  const std::string wNosso = ArquivoNFSe("ginfes", "lote.xml");
  std::vector<std::string> wMensagens;
  TLeituraNFSe r;
  Le(r, std::vector<std::string>{wEstranho, wNosso}, [&](TObjNFSEImport_Ginfes& p) { p.FMensagens = &wMensagens; });
  EXPECT_EQ(r.Notas.Count(), 3);
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_EQ(r.Arquivos[0].FTexto, wNosso);
  ASSERT_EQ(wMensagens.size(), 1u);
  EXPECT_EQ(wMensagens[0], "O arquivo " + wEstranho + " não pertence a empresa selecionada!");
}

TEST(GinfesNFSe, NonNumericAmountRefusesThatNoteOnly) {
  TNota a, b;
  a.Numero = "1";
  b.Numero = "2";
  b.Valores = "<ValorServicos>mil reais</ValorServicos>";
  TLeituraNFSe r;
  Le(r, {a, b});
  EXPECT_EQ(r.Notas.Count(), 1);
  bool wAchou = false;
  for (const auto& l : r.Incons) wAchou |= l.find("nota 2") != std::string::npos;
  EXPECT_TRUE(wAchou);
}

TEST(GinfesNFSe, Recognition) {
  struct {
    const char* Texto;
    bool Sim;
  } wCasos[] = {{"<x xmlns=\"http://www.ginfes.com.br/tipos\">", true},
                {"<ns3:identificacaonfse/><ns3:prestadorservico/><ns3:competencia/>", true},
                {"<ns3:identificacaonfse/><ns3:prestadorservico/>", false},
                {"<compnfse><nfse><infnfse/></nfse></compnfse>", false}};
  TComponent d(nullptr);
  TObjNFSEImport_Ginfes p(&d);
  for (const auto& k : wCasos) EXPECT_EQ(p.fReconheceArquivo(k.Texto), k.Sim) << k.Texto;
}

}  // namespace GinfesNFSeTest_

namespace GinfesNFSeTest_ {

TEST(GinfesNFSe, NoteWithoutInfNfsePrefixedOrNotReadsAlike) {
  TLeituraNFSe a, b;
  Le(a, std::vector<std::string>{ArquivoNFSe("ginfes", "simples.xml")});
  Le(b, std::vector<std::string>{ArquivoNFSe("ginfes", "prefixo.xml")});
  for (const auto& l : a.Incons) ADD_FAILURE() << l;
  ASSERT_EQ(a.Notas.Count(), 1);
  ASSERT_EQ(b.Notas.Count(), 1);
  const TNF_SERV& x = a.Nota("501");
  const TNF_SERV& y = b.Nota("501");
  EXPECT_EQ(x.fReturnObjectToJSon(), y.fReturnObjectToJSon());
  EXPECT_EQ(x.wTipoLancSP, "R");
  EXPECT_EQ(x.wDtEmissao, "20240312");
  EXPECT_EQ(x.wValorISSQN, C("50.00"));
  EXPECT_EQ(x.wCodServ, "01.07");
}

}  // namespace GinfesNFSeTest_
