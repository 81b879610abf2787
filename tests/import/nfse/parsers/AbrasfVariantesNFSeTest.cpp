// The small Abrasf variants: the Pública reader's "Dir" notes, its RPS dating and Itajaí's
// complement; the species, type and collection kind given to the Abrasf notes of the DEISS system.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Publica.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace AbrasfVariantesNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

// One Abrasf "InfNfse" of the company to the other party, with what a case adds inside it.
std::string Inf(const std::string& prNumero, const std::string& prExtra = "", const std::string& prValores = "") {
  return "<InfNfse><Numero>" + prNumero + "</Numero><DataEmissao>2024-05-10T10:00:00</DataEmissao>"
         "<NaturezaOperacao>1</NaturezaOperacao>" + prExtra + "<Servico><Valores><ValorServicos>500.00</ValorServicos>"
         "<IssRetido>2</IssRetido><ValorIss>10.00</ValorIss><BaseCalculo>500.00</BaseCalculo><Aliquota>2</Aliquota>" +
         prValores + "</Valores><ItemListaServico>1401</ItemListaServico></Servico><PrestadorServico>"
         "<IdentificacaoPrestador><Cnpj>" + std::string(cCNPJEmpresaNFSe) + "</Cnpj></IdentificacaoPrestador>"
         "<RazaoSocial>Empresa</RazaoSocial></PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>" +
         std::string(cCNPJOutroNFSe) + "</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Tomador</RazaoSocial>"
         "</TomadorServico></InfNfse>";
}

std::string Escreve(const std::string& prNome, const std::string& prCorpo) {
  const auto d = escrita::teste::PastaDoProcesso() / "abrasf-var";
  std::filesystem::create_directories(d);
  const std::string p = (d / prNome).string();
  std::ofstream(p, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Resposta>" << prCorpo
                                     << "</Resposta>\n";
  return p;
}

TEST(PublicaNFSe, NotesInDirElementsAreReadOneByOne) {
  const std::string f = Escreve("dir.xml", "<ListaDir><Dir>" + Inf("41") + "</Dir><Dir>" + Inf("42") + "</Dir></ListaDir>");
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Publica", {f});
  for (const auto& l : r.Incons) ADD_FAILURE() << l;
  ASSERT_EQ(r.Notas.Count(), 2);
  EXPECT_EQ(r.Nota("41").wVlrContabil, C("500.00"));
  EXPECT_EQ(r.Nota("42").wTipoLancSP, "E");
  // The Abrasf reader itself does not look into "Dir" elements.
  TLeituraNFSe a;
  LeNFSe(a, "TObjNFSEImport_Abrasf", {f});
  EXPECT_EQ(a.Notas.Count(), 0);
}

TEST(PublicaNFSe, IssueDateFromTheRps) {
  const std::string f = Escreve("rps.xml", "<CompNfse><Nfse>" +
      Inf("43", "<Competencia>2024-04-01</Competencia><DataEmissaoRps>2024-04-28</DataEmissaoRps>") + "</Nfse></CompNfse>"
      "<CompNfse><Nfse>" + Inf("44", "<Competencia>2024-04-01</Competencia>") + "</Nfse></CompNfse>");
  struct {
    const char* TagData;
    bool DataRPS;
    const char* Emissao43;
    const char* Competencia43;
    const char* Emissao44;
  } wCasos[] = {{"0", false, "20240510", "20240401", "20240510"},
                {"0", true, "20240428", "20240401", "20240510"},
                {"1", false, "20240428", "20240428", "20240401"}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.TagData) + (k.DataRPS ? " RPS" : ""));
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSeImport_Publica", {f}, cCNPJEmpresaNFSe, [&](TObjNFSeImport& o) {
      auto& p = dynamic_cast<TObjNFSeImport_Publica&>(o);
      p.SetTagDataNF(k.TagData);
      p.FDataRPS = k.DataRPS;
    });
    EXPECT_EQ(r.Nota("43").wDtEmissao, k.Emissao43);
    EXPECT_EQ(r.Nota("43").wDtCompetencia, k.Competencia43);
    EXPECT_EQ(r.Nota("44").wDtEmissao, k.Emissao44);
  }
}

// The Itajaí complement attached as a manager attaches it.
void LeItajai(TLeituraNFSe& r, const std::string& prArquivo) {
  LeNFSe(r, "TObjNFSeImport_Publica", {prArquivo}, cCNPJEmpresaNFSe, [](TObjNFSeImport& o) {
    auto* p = dynamic_cast<TObjNFSeImport_Publica*>(&o);
    p->wNatOp = "5933";
    p->SetManterNRDocOriginal(true);
    p->FOnComplementoNF = [p](TXMLX_Node* n, TListaNotasNFSe& a, TNF_SERV& b, TListaNotasNFSe& c, TListaPessoasNFSe& d) {
      p->pComplementaItajai(n, a, b, c, d);
    };
  });
}

TEST(PublicaNFSe, ItajaiNumberWithholdingNatureAndCancellation) {
  const std::string wCanc = "<NfseCancelamento><Confirmacao><DataHoraCancelamento>2024-05-12T16:45:00"
                            "</DataHoraCancelamento></Confirmacao></NfseCancelamento>";
  const std::string f = Escreve("itajai.xml",
      "<CompNfse><Nfse>" + Inf("202400000012345", "", "") + "</Nfse></CompNfse>"
      "<CompNfse><Nfse>" + Inf("123", "", "<ValorIssRetido>10.00</ValorIssRetido>") + "</Nfse>" + wCanc + "</CompNfse>");
  // The withheld ISS of the second note: "IssRetido" 1.
  const std::string g = Escreve("itajai-retido.xml",
      "<CompNfse><Nfse>" + StringReplace(Inf("124", "", "<ValorIssRetido>10.00</ValorIssRetido>"),
                                          "<IssRetido>2</IssRetido>", "<IssRetido>1</IssRetido>", {rfReplaceAll}) +
      "</Nfse></CompNfse>");
  TLeituraNFSe r;
  LeItajai(r, f);
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("000012345");  // the last nine characters, leading zeros kept
  EXPECT_EQ(a.wNrDocFinal, "000012345");
  EXPECT_EQ(a.wSerie, "A1");
  EXPECT_EQ(a.wTipoNotaITJ, "Normal");
  EXPECT_EQ(a.wTipoItem, "N");
  EXPECT_EQ(a.wTributacaoNF2, "0");
  EXPECT_EQ(a.wCFOP_StaMaria, "5933");
  EXPECT_EQ(a.wCST, "1");
  const TNF_SERV& b = r.Nota("123");  // a short number stays whole
  EXPECT_EQ(b.wTipoNotaITJ, "Cancelada");
  EXPECT_EQ(b.wDtAnulacao, "20240512");
  EXPECT_EQ(b.wVlrISSRet, Currency());  // IssRetido 2: not withheld
  TLeituraNFSe s;
  LeItajai(s, g);
  EXPECT_EQ(s.Nota("124").wVlrISSRet, C("10.00"));
}

TEST(PublicaNFSe, ItajaiFixedValuesWithoutANoteElement) {
  TObjNFSeImport_Publica p(nullptr);
  p.wNatOp = "5933";
  TNF_SERV n;
  TListaNotasNFSe a, c;
  TListaPessoasNFSe d;
  p.pComplementaItajai(nullptr, a, n, c, d);
  EXPECT_EQ(n.wTipoNotaITJ, "Normal");
  EXPECT_EQ(n.wCFOP_StaMaria, "5933");
  EXPECT_EQ(n.wSerie, "");
}

TEST(DeissAbrasfNFSe, NotesGetTheGivenSpeciesTypeAndCollection) {
  const std::string f = Escreve("deiss-abrasf.xml", "<CompNfse><Nfse>" + Inf("45") + "</Nfse></CompNfse>");
  struct {
    const char* Especie;
    const char* Tipo;
    const char* Recolhimento;
  } wCasos[] = {{"NFS", "", "A"}, {"", "T", ""}};
  for (const auto& k : wCasos) {
    TComponent wDono(nullptr);
    auto* p = new TObjNFSeImport_DeissAbrasf(&wDono);
    p->wEspecie = k.Especie;
    p->wTipo = k.Tipo;
    p->wTipoRecolhimento = k.Recolhimento;
    p->FOnComplementoNF = [p](TXMLX_Node* n, TListaNotasNFSe& a, TNF_SERV& b, TListaNotasNFSe& c, TListaPessoasNFSe& d) {
      p->pComplementaDeiss(n, a, b, c, d);
    };
    TListaArquivosNFSe wArquivos{{f, 0}};
    p->FListArqs = &wArquivos;
    p->pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "", 0);
    TListaNotasNFSe wNotas, wCanc;
    TListaPessoasNFSe wPessoas;
    p->ExtrairDados(wNotas, wPessoas, wCanc);
    ASSERT_EQ(wNotas.Count(), 1);
    EXPECT_EQ(wNotas.Item(0).wESpecie, k.Especie);
    EXPECT_EQ(wNotas.Item(0).wTipoJoinv, k.Tipo);
    EXPECT_EQ(wNotas.Item(0).wTipoRecolhimento, k.Recolhimento);
  }
}

}  // namespace AbrasfVariantesNFSeTest_
