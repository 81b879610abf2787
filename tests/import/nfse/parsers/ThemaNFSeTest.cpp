// The Thema layout: its flat export ("Nota" elements) provided and taken, the base computed when
// the file gives none, withheld ISS, numbers and dates as the manager sets them, cancelled notes,
// the persons; its Abrasf files through the document reader with the layout's complement; a file
// that does not load and a file of another company.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Thema.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace ThemaNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

// As the Thema manager runs it: the file's numbers kept, the issue date as the user chose.
void LeThema(TLeituraNFSe& r, const std::vector<std::string>& prArquivos, const std::string& prData = "0",
             const std::function<void(TObjNFSEImport_Thema&)>& prAjusta = {}, const std::string& prCNPJ = cCNPJEmpresaNFSe) {
  LeNFSe(r, "TObjNFSEImport_Thema", prArquivos, prCNPJ, [&](TObjNFSeImport& p) {
    auto& t = dynamic_cast<TObjNFSEImport_Thema&>(p);
    t.SetManterNRDocOriginal(true);
    t.SetTagDataNF(prData);
    t.FProduto = "SERV";
    if (prAjusta) prAjusta(t);
  });
}

TEST(ThemaNFSe, ProvidedNotesOfTheFlatExport) {
  TLeituraNFSe r;
  LeThema(r, {ArquivoNFSe("thema", "emitida.xml")}, "0", [](TObjNFSEImport_Thema& t) {
    t.Especie = "NFSE";
    t.CodigoServico = "19";
  });
  ASSERT_EQ(r.Notas.Count(), 4) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_TRUE(r.Incons.empty()) << r.Incons[0];
  const TNF_SERV& a = r.Nota("1501");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wSerie, "E");
  EXPECT_EQ(a.wChaveNFSe, "TH1501");
  EXPECT_EQ(a.wDtEmissao, "20240510");
  EXPECT_EQ(a.wDtCompetencia, "20240430");
  EXPECT_EQ(a.wCodAtvSer, "14.01");
  EXPECT_EQ(a.wCodAtvUnico, "14.01");
  EXPECT_EQ(a.wTipoNat, "11");
  EXPECT_EQ(a.wSitTrib, "T");
  EXPECT_EQ(a.wSituacaoISS, "T");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wTipoNFGISS, "1");
  EXPECT_EQ(a.wModDocumento, "01");
  EXPECT_EQ(a.wSitDocumento, "N");
  EXPECT_EQ(a.wCodCidNota, "4318705");
  EXPECT_EQ(a.wUFNota, "RS");
  EXPECT_EQ(a.wESpecie, "NFSE");
  EXPECT_EQ(a.wTipoAliq, "19");
  EXPECT_EQ(a.wProduto, "SERV");
  EXPECT_EQ(a.wValorIRRF, C("15"));
  // A code of five digits without a point is read by its last four.
  EXPECT_EQ(r.Nota("1502").wCodAtvSer, "7.01");
  EXPECT_EQ(r.Nota("1502").wCodAtvUnico, "07.01");
}

// Without a base in the file: the value when rate and ISS agree, the ISS over the rate when they do
// not (the rest outside the base), the value when the rate is 0.
TEST(ThemaNFSe, TheBaseWhenTheFileGivesNone) {
  const struct {
    const char* Numero;
    bool Isentas;
    const char* Valor;
    const char* Base;
    const char* Fora;  // other or exempt
    const char* Reducao;
    const char* Desconto;
  } wCasos[] = {
      // 1,000 at 2 % with an ISS of 15: base 750, 250 outside, a reduction of 25.
      {"1501", false, "1000", "750", "250", "25", "0"},
      {"1501", true, "1000", "750", "250", "25", "0"},
      // 550 less an unconditional discount of 50, at 5 % with an ISS of 25: the base is the value.
      {"1502", false, "500", "500", "0", "0", "50"},
      // Rate 0 with an ISS of 4: the base is the whole value, nothing divided by the rate.
      {"1504", false, "200", "200", "0", "0", "0"},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Numero) + (k.Isentas ? " exempt" : ""));
    TLeituraNFSe r;
    LeThema(r, {ArquivoNFSe("thema", "emitida.xml")}, "0", [&](TObjNFSEImport_Thema& t) { t.FLancarIsentas = k.Isentas; });
    const TNF_SERV& n = r.Nota(k.Numero);
    EXPECT_EQ(n.wVlrContabil, C(k.Valor));
    EXPECT_EQ(n.wBaseISSQN, C(k.Base));
    EXPECT_EQ(k.Isentas ? n.wVlrIsentas : n.wVlrOutras, C(k.Fora));
    EXPECT_EQ(k.Isentas ? n.wVlrOutras : n.wVlrIsentas, Currency());
    EXPECT_EQ(n.wReducISSQN, C(k.Reducao));
    EXPECT_EQ(n.wVlrDesconto, C(k.Desconto));
  }
}

TEST(ThemaNFSe, WithheldIssCancelledNotesAndPersons) {
  TLeituraNFSe r;
  LeThema(r, {ArquivoNFSe("thema", "emitida.xml")});
  // "valorIssRetido" 0 with the situation "R": the note's ISS is withheld.
  EXPECT_EQ(r.Nota("1502").wVlrISSRet, C("25"));
  EXPECT_EQ(r.Nota("1501").wVlrISSRet, Currency());
  // Cancelled by its date: situation 02 with the date; its amounts kept unless zeroed.
  const TNF_SERV& c = r.Nota("1503");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wTipoNFGISS, "2");
  EXPECT_EQ(c.wDtAnulacao, "20240520");
  EXPECT_EQ(c.wVlrContabil, C("300"));
  TLeituraNFSe z;
  LeThema(z, {ArquivoNFSe("thema", "emitida.xml")}, "0", [](TObjNFSEImport_Thema& t) { t.FZerarCanc = true; });
  EXPECT_EQ(z.Nota("1503").wVlrContabil, Currency());
  EXPECT_EQ(z.Nota("1503").wValorISSQN, Currency());
  EXPECT_EQ(z.Nota("1503").wSitucaoSped, "02");
  EXPECT_EQ(z.Nota("1501").wVlrContabil, C("1000"));

  // The clients: a company and a person, each by its own document; an 8-digit phone gets "00".
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* e = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->bdEHCLIENTE);
  EXPECT_FALSE(e->bdEHFORNECEDOR);
  EXPECT_EQ(e->bdTIPOPESSOA, 0);
  EXPECT_EQ(e->bdPARTICIPANTE, cCNPJOutroNFSe);
  EXPECT_EQ(e->bdCNPJCPF, cCNPJOutroNFSe);
  EXPECT_EQ(e->bdNOME, "Cliente Tema Comercio de Maquinas Ltda");
  EXPECT_EQ(e->bdAPELIDO, "Cliente Tema Comerci");
  EXPECT_EQ(e->bdIE, "ISENTO");
  EXPECT_EQ(e->bdUF, "RS");
  EXPECT_EQ(e->bdCODCID, "4318705");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(f->bdENDERECO, "Rua Brasil, 15");
  EXPECT_EQ(f->bdFONE, "5135921234");
}

TEST(ThemaNFSe, TakenNotesKeptByProviderAndNumber) {
  TLeituraNFSe r;
  LeThema(r, {ArquivoNFSe("thema", "tomada.xml")});
  // Two providers' note 10 stay two notes.
  ASSERT_EQ(r.Notas.Count(), 3);
  int wDez = 0;
  for (int i = 0; i < r.Notas.Count(); ++i) {
    const TNF_SERV& n = r.Notas.Item(i);
    EXPECT_EQ(n.wTipoLancSP, "R");
    EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
    wDez += n.wNrDocInicial == "10";
  }
  EXPECT_EQ(wDez, 2);
  // A 15-character number kept by the manager: the year and its last five characters.
  EXPECT_EQ(r.Nota("202400077").wFornecedor, cCNPJOutroNFSe);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdNOME, "Fornecedor Tema Engenharia SA");
  // A supplier gets no phone.
  EXPECT_EQ(p->bdFONE, "");
  EXPECT_EQ(r.Pessoas.Busca("45997418000153")->bdNOMCID, "Porto Alegre");
  const std::string wChave = std::string(cCNPJOutroNFSe) + "_10";
  ASSERT_NE(r.Notas.Busca(wChave), nullptr);
  EXPECT_EQ(r.Notas.Busca(wChave)->wVlrISSRet, C("24"));
  EXPECT_EQ(r.Notas.Busca(wChave)->wValorIRRF, C("12"));
}

// A parser created by its name keeps the file's numbers, as the layout's manager sets it.
TEST(ThemaNFSe, NumbersAndDatesAsTheManagerSetsThem) {
  {
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSEImport_Thema", {ArquivoNFSe("thema", "tomada.xml")});
    EXPECT_EQ(r.Nota("202400077").wTipoLancSP, "R");
  }
  const struct {
    bool Manter;
    const char* Data;
    const char* Nota15;  // 202400000000077 as kept
    const char* Emissao1501;
  } wCasos[] = {{true, "0", "202400077", "20240510"},
                {false, "0", "00000000077", "20240510"},
                {true, "1", "202400077", "20240430"},
                {false, "1", "00000000077", "20240430"}};
  for (const auto& k : wCasos) {
    SCOPED_TRACE(std::string(k.Manter ? "kept" : "not kept") + " date " + k.Data);
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSEImport_Thema", {ArquivoNFSe("thema", "tomada.xml"), ArquivoNFSe("thema", "emitida.xml")},
           cCNPJEmpresaNFSe, [&](TObjNFSeImport& p) {
             p.SetManterNRDocOriginal(k.Manter);
             dynamic_cast<TObjNFSEImport_Thema&>(p).SetTagDataNF(k.Data);
           });
    bool wAchou = false;
    for (int i = 0; i < r.Notas.Count(); ++i) wAchou = wAchou || r.Notas.Item(i).wNrDocInicial == k.Nota15;
    EXPECT_TRUE(wAchou);
    // Any other number stays whole, kept or not (cut from its fifth character, 1501 had none).
    EXPECT_EQ(r.Nota("1501").wDtEmissao, k.Emissao1501);
    // Dated by the competence without an RPS date: the issue date.
    EXPECT_EQ(r.Nota("1504").wDtEmissao, "20240513");
  }
}

// An Abrasf file through the document reader, the layout's complement last; a file holding both
// shapes is read only through its "Nota" elements.
TEST(ThemaNFSe, AbrasfFilesAndFilesOfBothShapes) {
  TLeituraNFSe r;
  LeThema(r, {ArquivoNFSe("thema", "abrasf.xml")}, "0", [](TObjNFSEImport_Thema& t) { t.CodigoServico = "19"; });
  ASSERT_EQ(r.Notas.Count(), 1) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& n = r.Nota("88");
  EXPECT_EQ(n.wTipoLancSP, "E");
  EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wDtEmissao, "20240515");
  EXPECT_EQ(n.wVlrContabil, C("700"));
  EXPECT_EQ(n.wBaseISSQN, C("700"));
  EXPECT_EQ(n.wValorISSQN, C("14"));
  EXPECT_EQ(n.wCodAtvSer, "14.01");
  EXPECT_EQ(n.wCodServ, "19");
  EXPECT_EQ(n.wTipoAliq, "1");
  EXPECT_EQ(n.wSituacaoISS, "A");
  EXPECT_EQ(n.wModDocumento, "01");
  EXPECT_EQ(n.wSitDocumento, "N");
  EXPECT_EQ(n.wProduto, "SERV");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "Cliente Tema Comercio de Maquinas Ltda");

  TLeituraNFSe m;
  LeThema(m, {ArquivoNFSe("thema", "misto.xml")});
  ASSERT_EQ(m.Notas.Count(), 1);
  EXPECT_EQ(m.Notas.Item(0).wNrDocInicial, "1501");
}

TEST(ThemaNFSe, RecognitionAFileThatDoesNotLoadAndAFileOfAnotherCompany) {
  TLeituraNFSe r;
  LeThema(r, {ArquivoNFSe("thema", "emitida.xml")});
  EXPECT_TRUE(r.Parser->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("thema", "emitida.xml"))))));
  EXPECT_FALSE(r.Parser->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("abrasf", "emitida.xml"))))));
  EXPECT_EQ(r.Parser->fListaCodIBGE_ISSLegal(), std::vector<std::string>{"4318705"});

  // A broken file is named with its reason and the next file is read.
  const auto d = escrita::teste::PastaDoProcesso() / "thema";
  std::filesystem::create_directories(d);
  const std::string wQuebrado = (d / "quebrado.xml").string();
  std::ofstream(wQuebrado, std::ios::binary) << "<?xml version=\"1.0\"?><Notas><Nota><numeroNota>1</numeroNota>";
  TLeituraNFSe q;
  LeThema(q, {wQuebrado, ArquivoNFSe("thema", "tomada.xml")});
  EXPECT_EQ(q.Notas.Count(), 3);
  ASSERT_EQ(q.Incons.size(), 1u);
  EXPECT_EQ(q.Incons[0].rfind("Ocorreu erro ", 0), 0u) << q.Incons[0];
  EXPECT_NE(q.Incons[0].find(wQuebrado), std::string::npos) << q.Incons[0];
  std::filesystem::remove_all(d);

  // Another company: no note, the company check's message once per file.
  TLeituraNFSe o;
  LeThema(o, {ArquivoNFSe("thema", "emitida.xml")}, "0", {}, "44555666000181");
  EXPECT_EQ(o.Notas.Count(), 0);
  EXPECT_EQ(o.Pessoas.Count(), 0);
  ASSERT_EQ(o.Incons.size(), 1u);
  EXPECT_NE(o.Incons[0].find("não pertence a esta empresa!"), std::string::npos);
}

}  // namespace ThemaNFSeTest_
