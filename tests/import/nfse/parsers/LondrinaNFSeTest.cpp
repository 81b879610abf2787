// The Londrina layout over a file of four notes (a cancelled issued note, a second note to the same
// taker with another address, a foreign taker without document, a taken note withheld): the city's
// situation codes, the balance of base and accounting value, the persons; the company filter of
// the files; the parser created by name reads its notes; the processing service reads the file.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Londrina.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace LondrinaNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

TEST(LondrinaNFSe, SituationsBalanceAndPersonsOfACreatedByNameParser) {
  TLeituraNFSe r;
  LeNFSe(r, "tobjnfseimport_londrina", {ArquivoNFSe("londrina", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  const struct {
    const char* Numero;
    const char* Sped;
    const char* ISS;
    const char* Tipo;
  } wCasos[] = {{"701", "02", "7", "E"}, {"702", "00", "1", "E"}, {"703", "00", "1", "E"}, {"704", "00", "1", "R"}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Numero);
    const TNF_SERV& n = r.Nota(k.Numero);
    EXPECT_EQ(n.wSitucaoSped, k.Sped);
    EXPECT_EQ(n.wSituacaoISS, k.ISS);
    EXPECT_EQ(n.wTipoLancSP, k.Tipo);
    EXPECT_EQ(n.wTipoNotaITJ, "2");
    EXPECT_EQ(n.wCodAtvSer, "1.07");
  }
  EXPECT_EQ(r.Nota("701").wDtEmissao, "20240311");
  // 702: base 400 of 500, the difference as other amount and the reduction.
  const TNF_SERV& b = r.Nota("702");
  EXPECT_EQ(b.wVlrOutras, C("100"));
  EXPECT_EQ(b.wReducISSQN, C("20"));
  // 703: the foreign taker's name is its key.
  EXPECT_EQ(r.Nota("703").wIdCliente, "Foreign Buyer Inc");
  const TCLIENTES_FORNECEDORES* e = r.Pessoas.Busca("Foreign Buyer Inc");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->bdTIPOPESSOA, 2);
  // 704 taken, its ISS withheld; the company in wIdCliente.
  EXPECT_EQ(r.Nota("704").wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(r.Nota("704").wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(r.Nota("704").wVlrISSRet, C("4"));
  // The taker of 701 and 702 holds the later note's address.
  const TCLIENTES_FORNECEDORES* t = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->bdENDERECO, "Rua Dois, 2");
  EXPECT_EQ(TObjNFSeImport_Londrina::fSituacaoLondrina("CA"), "1");  // codes compared with case
}

TEST(LondrinaNFSe, TheFileListKeepsOnlyTheCompanysFiles) {
  TComponent wDono(nullptr);
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport("TObjNFSeImport_Londrina", &wDono));
  ASSERT_NE(p, nullptr);
  const std::string a = ArquivoNFSe("londrina", "notas.xml"), o = ArquivoNFSe("londrina", "outra-empresa.xml");
  TListaArquivosNFSe wLista{{a, 0}, {o, 0}, {a, 0}};
  std::vector<std::string> wMensagens;
  p->FListArqs = &wLista;
  p->FMensagens = &wMensagens;
  p->pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "", 0);
  EXPECT_TRUE(p->fValidaArquivo());
  ASSERT_EQ(wLista.size(), 2u);
  EXPECT_EQ(wMensagens, std::vector<std::string>{"O arquivo " + o + " não pertence a empresa selecionada!"});
  TListaArquivosNFSe wSo{{o, 0}};
  p->FListArqs = &wSo;
  EXPECT_FALSE(p->fValidaArquivo());
}

TEST(LondrinaNFSe, TheProcessingServiceReadsTheFileWithTheLayoutsReader) {
  TProcessaNFSe s;
  s.FCNPJ_Empresa = cCNPJEmpresaNFSe;
  EXPECT_TRUE(s.fProcessaNFSe(ArquivoNFSe("londrina", "notas.xml"), "l"));
  EXPECT_EQ(s.FTipoLayout, tnfse_Londrina);
  EXPECT_EQ(s.GetCountNFSe(), 4);
  EXPECT_FALSE(nlohmann::json::parse(s.pGetObjetosSerializados()).contains("NFSe_NProc"));
}

}  // namespace LondrinaNFSeTest_
