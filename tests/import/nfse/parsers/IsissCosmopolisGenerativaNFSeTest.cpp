// The readers of notes issued by the company that a host constructs: ISISS ("T2" lines), Cosmópolis
// (XML notes with header, service, totals and parties) and Generativa ("20" notes and the "30" tax
// records of the note before them).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraDireta.h"
#include "import/nfse/parsers/uObjNFSeImport_ISISSCosmopolisGenerativa.h"
#include "platform/rtl/Encoding.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace IsissCosmopolisGenerativaNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

TEST(NFSeISISS, T2LinesDatesRepeatedNumberCancelledDiverseClientsAndARefusedLine) {
  for (bool wZerar : {false, true}) {
    SCOPED_TRACE(wZerar ? "ZerarCanc" : "sem ZerarCanc");
    TComponent d(nullptr);
    auto* p = new TObjNFSEImport_ISISS(&d);
    p->FZerarCanc = wZerar;
    p->FCliDiversosCNPJ = "99999999999999";
    p->FCliDiversosUF = "ES";
    std::vector<std::string> wCidades;
    p->FOnTrataCidade = [&wCidades](const std::string& c, const std::string& uf, const std::string& ibge, std::string&) {
      wCidades.push_back(c + "|" + uf + "|" + ibge);
      return std::string("3205309");
    };
    TLeituraHost r;
    r.Le(*p, {ArquivoNFSe("isiss", "notas.txt")});
    // T1 and T9 are no notes; 2001 twice is one note; 2004 is refused for its value alone.
    ASSERT_EQ(r.Notas.Count(), 4);
    ASSERT_EQ(p->FListaIncons.size(), 1u);
    EXPECT_NE(p->FListaIncons[0].find("cem - linha 5 (nota 2004)"), std::string::npos) << p->FListaIncons[0];
    const TNF_SERV& a = r.Nota("2001");  // the later line of the number
    EXPECT_EQ(a.wDtEmissao, "20240316");
    EXPECT_EQ(a.wVlrContabil, C("1200"));
    EXPECT_EQ(a.wChaveNFSe, "VERIF1B");
    EXPECT_TRUE(a.wVlrOutras.IsZero());
    EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
    EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
    EXPECT_EQ(a.wTipoLancSP, "E");
    EXPECT_EQ(a.wSitucaoSped, "00");
    const TNF_SERV& c = r.Nota("2002");  // cancelled on 10/03; dated by field 3
    EXPECT_EQ(c.wSitucaoSped, "02");
    EXPECT_EQ(c.wSitDocumento, "1");
    EXPECT_EQ(c.wDtEmissao, "20240306");
    EXPECT_EQ(c.wVlrContabil, wZerar ? Currency() : C("500"));
    const TNF_SERV& v = r.Nota("2003");  // no taker kind: the participant of diverse clients
    EXPECT_EQ(v.wIdCliente, "99999999999999");
    EXPECT_EQ(v.wUFNota, "ES");
    const TNF_SERV& m = r.Nota("2005");  // no base: all of the value is other
    EXPECT_EQ(m.wVlrOutras, C("200"));
    EXPECT_EQ(m.wReducISSQN, C("100"));
    EXPECT_EQ(m.wCodCidNota, "3205309");
    ASSERT_EQ(r.Pessoas.Count(), 2);
    const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca(cCNPJOutroNFSe);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->bdTIPOPESSOA, 0);
    EXPECT_EQ(k->bdNOMCID, "Vitória");  // the first line of the client fills it
    EXPECT_EQ(k->bdIE, "ISENTO");
    EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdTIPOPESSOA, 1);
    EXPECT_EQ(wCidades, (std::vector<std::string>{"Vitória||0", "Serra||0"}));
  }
}

TEST(NFSeISISS, TheAmountsOfALine) {
  // The first line of 2001 alone: IR, rate and ISS from fields 15 to 17.
  const std::string wLinha =
      "T2|2001|05/03/2024||CLIENTE|CNPJ|12345678000195|||||||1000,00|15,00|2,00|16,00||200,00|800,00||V1||15/03/2024";
  const std::string wArquivo = (escrita::teste::PastaDoProcesso() / "isiss-uma.txt").string();
  WriteFileBytes(wArquivo, wLinha + "\r\n");
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_ISISS(&d);
  TLeituraHost r;
  r.Le(*p, {wArquivo});
  const TNF_SERV& a = r.Nota("2001");
  EXPECT_EQ(a.wDtEmissao, "20240315");
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_EQ(a.wAliqISSQN, C("2"));
  EXPECT_EQ(a.wValorISSQN, C("16"));
  EXPECT_EQ(a.wVlrDeducoes, C("200"));
  EXPECT_EQ(a.wBaseISSQN, C("800"));
  EXPECT_EQ(a.wVlrOutras, C("200"));
  EXPECT_EQ(a.wReducISSQN, C("20"));
}

TEST(NFSeCosmopolis, SituationRateTakerAbroadCancelledAndAnotherCompanysNote) {
  for (bool wZerar : {false, true}) {
    SCOPED_TRACE(wZerar ? "ZerarCanc" : "sem ZerarCanc");
    TComponent d(nullptr);
    auto* p = new TObjNFSEImport_Cosmopolis(&d);
    p->FZerarCanc = wZerar;
    TLeituraHost r;
    r.Le(*p, {ArquivoNFSe("cosmopolis", "notas.xml")});
    // 804 is another company's note, 805 is refused for its value.
    ASSERT_EQ(r.Notas.Count(), 3);
    ASSERT_EQ(p->FListaIncons.size(), 2u);
    EXPECT_EQ(p->FListaIncons[0], "O arquivo 'notas.xml' não pertence a esta empresa!");
    EXPECT_NE(p->FListaIncons[1].find("valorServico"), std::string::npos) << p->FListaIncons[1];
    struct {
      const char* Numero;
      const char* Situacao;
      const char* Aliquota;
    } const cSituacoes[] = {{"801", "00", "5"}, {"802", "02", "2.5"}, {"803", "0", "0.05"}};
    for (const auto& c : cSituacoes) {
      SCOPED_TRACE(c.Numero);
      const TNF_SERV& n = r.Nota(c.Numero);
      EXPECT_EQ(n.wSitucaoSped, c.Situacao);
      EXPECT_EQ(n.wAliqISSQN, wZerar && n.wSitucaoSped == "02" ? Currency() : C(c.Aliquota));
      EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
      EXPECT_EQ(n.wTipoLancSP, "E");
    }
    const TNF_SERV& a = r.Nota("801");
    EXPECT_EQ(a.wDtEmissao, "20240305");
    EXPECT_EQ(a.wChaveNFSe, "COS801");
    EXPECT_EQ(a.wVlrContabil, C("1000"));
    EXPECT_EQ(a.wBaseISSQN, C("1000"));
    EXPECT_EQ(a.wValorISSQN, C("50"));
    EXPECT_EQ(a.wValorIRRF, C("15"));
    EXPECT_EQ(a.wVlrPISRet, C("6.5"));
    EXPECT_EQ(a.wCodAtvSer, "1701");
    EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
    EXPECT_EQ(a.wUFNota, "SP");
    const TNF_SERV& x = r.Nota("802");
    EXPECT_EQ(x.wVlrContabil, wZerar ? Currency() : C("400"));
    EXPECT_EQ(x.wObservacao, wZerar ? "NFS-e Cancelada" : "");
    const TNF_SERV& e = r.Nota("803");
    EXPECT_EQ(e.wIdCliente, "Foreign Buyer Inc");
    EXPECT_EQ(e.wVlrNFDeducoes, C("50"));
    ASSERT_EQ(r.Pessoas.Count(), 3);
    const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca(cCNPJOutroNFSe);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->bdNOME, "Tomador Cosmopolis Ltda");  // the refused note did not rename it
    EXPECT_EQ(k->bdENDERECO, "Rua Sete,77");
    EXPECT_EQ(k->bdBAIRRO, "Centro");
    EXPECT_EQ(k->bdTIPOPESSOA, 0);
    const TCLIENTES_FORNECEDORES* m = r.Pessoas.Busca("52998224725");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->bdTIPOPESSOA, 1);
    EXPECT_EQ(m->bdENDERECO, "Rua Oito");
    EXPECT_EQ(r.Pessoas.Busca("Foreign Buyer Inc")->bdUF, "EX");
  }
}

TEST(NFSeGenerativa, NotesTaxRecordsSituationsAbroadAndDiverseClients) {
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_Generativa(&d);
  p->wSerie = "A";
  p->wEspecie = "NFS-e";
  p->wCondPag = "V";
  p->FCliDiversosCNPJ = "99999999999999";
  p->FCliDiversosUF = "SP";
  p->FOnTrataCidade = [](const std::string& c, const std::string&, const std::string&, std::string&) {
    return c == "Jundiai" ? std::string("3525904") : std::string("0");
  };
  TLeituraHost r;
  r.Le(*p, {ArquivoNFSe("generativa", "notas.txt")});
  ASSERT_EQ(r.Notas.Count(), 4);
  for (const std::string& m : p->FListaIncons) ADD_FAILURE() << m;
  const TNF_SERV& a = r.Nota("3001");
  // The "30" lines after it; the one at the top of the file touched nothing.
  EXPECT_EQ(a.wAliqIRRF, C("1.5"));
  EXPECT_EQ(a.wValorIRRF, C("15"));
  EXPECT_EQ(a.wVlrPISRet, C("6.5"));
  EXPECT_EQ(a.wVlrContabil, C("1000"));
  EXPECT_EQ(a.wBaseISSQN, C("900"));
  EXPECT_EQ(a.wBaseIRRF, C("900"));
  EXPECT_EQ(a.wVlrOutras, C("100"));
  EXPECT_EQ(a.wAliqISSQN, C("2"));
  EXPECT_EQ(a.wValorISSQN, C("18"));
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wCodAtvSer, "701");
  EXPECT_EQ(a.wSitDocumento, "N");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wSerie, "A");
  EXPECT_EQ(a.wCondicao, "V");
  EXPECT_EQ(a.wCFOP, "5124999");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wCodCidNota, "3525904");
  struct {
    const char* Numero;
    const char* SitDocumento;
    const char* Situacao;
  } const cSituacoes[] = {{"3001", "N", "00"}, {"3002", "C", "02"}, {"3003", "I", "00"}, {"3004", "N", "00"}};
  for (const auto& c : cSituacoes) {
    SCOPED_TRACE(c.Numero);
    EXPECT_EQ(r.Nota(c.Numero).wSitDocumento, c.SitDocumento);
    EXPECT_EQ(r.Nota(c.Numero).wSitucaoSped, c.Situacao);
  }
  EXPECT_EQ(r.Nota("3002").wObservacao, "NFSe cancelada");
  const TNF_SERV& e = r.Nota("3003");  // abroad: keyed by its name; a blank rate is 0
  EXPECT_EQ(e.wIdCliente, "ACME Corporation");
  EXPECT_EQ(e.wVlrContabil, C("300"));
  EXPECT_TRUE(e.wAliqISSQN.IsZero());
  EXPECT_EQ(r.Nota("3004").wIdCliente, "99999999999999");
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->bdENDERECO, "Rua das Palmeiras,100");
  EXPECT_EQ(k->bdNOMCID, "Jundiai");
  EXPECT_EQ(k->bdCODCID, "3525904");
  EXPECT_EQ(k->bdCEP, "13201000");
  EXPECT_EQ(r.Pessoas.Busca("ACME Corporation")->bdTIPOPESSOA, 1);

  // ZerarCanc: the cancelled note without amounts.
  auto* z = new TObjNFSEImport_Generativa(&d);
  z->FZerarCanc = true;
  TLeituraHost s;
  s.Le(*z, {ArquivoNFSe("generativa", "notas.txt")});
  EXPECT_TRUE(s.Nota("3002").wVlrContabil.IsZero());
  EXPECT_EQ(s.Nota("3001").wVlrContabil, C("1000"));
}

TEST(NFSeGenerativa, AFieldWrittenInUtf8InsideAWindows1252File) {
  TComponent d(nullptr);
  auto* p = new TObjNFSEImport_Generativa(&d);
  TLeituraHost r;
  r.Le(*p, {ArquivoNFSe("generativa", "mista.txt")});
  const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->bdNOME, "JOSÉ DA CONCEIÇÃO");
  EXPECT_EQ(k->bdNOMCID, "Sao Paulo");
  struct {
    const char* Texto;
    const char* Lido;
  } const cCasos[] = {{"S\xC3\x83\xC2\xA3o", "S\xC3\xA3o"}, {"S\xC3\xA3o", "S\xC3\xA3o"}, {"Sao", "Sao"}, {"", ""}};
  for (const auto& c : cCasos) EXPECT_EQ(TObjNFSEImport_Generativa::fUTF8ToAnsi(c.Texto), c.Lido) << c.Texto;
}

TEST(NFSeISISSCosmopolisGenerativa, NotFoundByNameAndRecognitionRaisesTheBaseMessage) {
  TComponent d(nullptr);
  for (const char* n : {"TObjNFSEImport_ISISS", "TObjNFSEImport_Cosmopolis", "TObjNFSEImport_Generativa"})
    EXPECT_EQ(CriaObjNFSeImport(n, &d), nullptr) << n;
  TObjNFSeImport* cParsers[] = {new TObjNFSEImport_ISISS(&d), new TObjNFSEImport_Cosmopolis(&d),
                                new TObjNFSEImport_Generativa(&d)};
  for (TObjNFSeImport* p : cParsers) {
    try {
      p->fReconheceArquivo("t2|");
      ADD_FAILURE() << p->ClassName();
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), "Função fReconheceArquivo não foi implementada " + std::string(p->ClassName()));
    }
  }
}

}  // namespace IsissCosmopolisGenerativaNFSeTest_
