// GISS Online: the ";" form (services taken, one line a note, the modality deciding the side) and
// the fixed-position text form (record types C, X, G provided, T, H taken, the client indicator),
// the form of a run taken from its first file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_GISSOnline.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace GissOnlineNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

const TNF_SERV& NotaDaChave(const TLeituraNFSe& r, const std::string& prChave) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Chave(i) == prChave) return r.Notas.Item(i);
  throw std::runtime_error("sem a chave " + prChave);
}

TEST(NFSeGissOnlineValores, CsvPointsAndCommasAndTxtCents) {
  struct {
    const char* Texto;
    const char* Valor;
  } const cCsv[] = {
      {"1.234,56", "1234.56"}, {"1234.56", "1234.56"}, {"1.234", "1234"}, {"12,5", "12.5"},
      {"2", "2"},              {"", "0"},              {"1.234.567,89", "1234567.89"}, {"10.228,96", "10228.96"},
  };
  for (const auto& c : cCsv) EXPECT_EQ(LeValorCampo("valor", c.Texto, TObjNFSEImport_GISSOnline::cNumeroCSV), C(c.Valor)) << c.Texto;
  // Text that is no amount refuses its line, never reads 0.
  for (const char* t : {"abc", "-150,00", "1,2,3"}) EXPECT_THROW(LeValorCampo("valor", t, TObjNFSEImport_GISSOnline::cNumeroCSV), ECampoNFSe) << t;
  struct {
    const char* Texto;
    const char* Valor;
  } const cTxt[] = {{"000000012345", "123.45"}, {"  100 ", "1"}, {"", "0"}};
  for (const auto& c : cTxt) EXPECT_EQ(LeValorCampo("valor", c.Texto, TObjNFSEImport_GISSOnline::cNumeroTXT), C(c.Valor)) << c.Texto;
  EXPECT_THROW(LeValorCampo("valor", "12A4", TObjNFSEImport_GISSOnline::cNumeroTXT), ECampoNFSe);
}

// Modality "C": a service the company provided, the party of the line its client.
TEST(NFSeGissOnlineCsv, ModalityCIsAServiceTheCompanyProvided) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_GISSOnline", {ArquivoNFSe("gissonline", "prestadas.csv")});
  ASSERT_EQ(r.Notas.Count(), 1) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& n = r.Notas.Item(0);
  EXPECT_EQ(n.wTipoLancSP, "E");
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n.wCFOP, "5.124-999");
  EXPECT_EQ(n.wVlrContabil, C("10228.96"));
  EXPECT_EQ(n.wValorISSQN, C("204.58"));
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_FALSE(p->bdEHFORNECEDOR);
}

TEST(NFSeGissOnlineCsv, TakenNotesCancelledAbroadEmptyModalityAndFirstLineFillsTheProvider) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_GISSOnline", {ArquivoNFSe("gissonline", "tomadas.csv")});
  EXPECT_TRUE(r.Parser->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("gissonline", "tomadas.csv"))))));
  EXPECT_EQ(r.Parser->GetFormatoImp(), tfCSV);
  ASSERT_EQ(r.Notas.Count(), 4);
  EXPECT_TRUE(r.Incons.empty());

  const TNF_SERV& a = NotaDaChave(r, std::string("10") + cCNPJEmpresaNFSe + cCNPJOutroNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(a.wTipoLancSP, "R");
  EXPECT_EQ(a.wCFOP, "1.126-999");
  EXPECT_EQ(a.wNatOPSer, 1126999);
  EXPECT_EQ(a.wNrDocInicial, "10");
  EXPECT_EQ(a.wNrDocFinal, "10");
  EXPECT_EQ(a.wSerie, "A");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wVlrContabil, C("1234.56"));
  EXPECT_EQ(a.wBaseISSQN, C("1234.56"));
  EXPECT_EQ(a.wAliqISSQN, C("2"));
  EXPECT_EQ(a.wValorISSQN, C("24.69"));
  EXPECT_EQ(a.wCodServ, "1401");
  EXPECT_EQ(a.wSitTrib, "N");
  EXPECT_EQ(a.wUFNota, "SP");
  EXPECT_EQ(a.wESpecie, "NFS-E");

  // Situation "3" cancels as "2" does.
  const TNF_SERV& b = NotaDaChave(r, std::string("11") + cCNPJEmpresaNFSe + cCNPJOutroNFSe);
  EXPECT_EQ(b.wSitTrib, "C");
  EXPECT_TRUE(b.wVlrContabil.IsZero());
  EXPECT_TRUE(b.wValorISSQN.IsZero());

  // Field 18 filled: the provider is abroad.
  const TNF_SERV& x = NotaDaChave(r, std::string("12") + cCNPJEmpresaNFSe + "99887766");
  EXPECT_EQ(x.wUFNota, "EX");
  EXPECT_EQ(x.wVlrContabil, C("1234"));
  const TCLIENTES_FORNECEDORES* e = r.Pessoas.Busca("99887766");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->bdUF, "EX");
  EXPECT_EQ(e->bdCODCID, "9999999");
  EXPECT_EQ(e->bdTIPOPESSOA, 2);
  EXPECT_EQ(e->bdPAIS, "US");

  // An empty modality: number, series and the fixed fields only.
  const TNF_SERV& v = NotaDaChave(r, std::string("13") + cCNPJEmpresaNFSe + cCNPJOutroNFSe);
  EXPECT_EQ(v.wSerie, "A");
  EXPECT_EQ(v.wTipoLancSP, "E");
  EXPECT_TRUE(v.wDtEmissao.empty());
  EXPECT_TRUE(v.wVlrContabil.IsZero());
  EXPECT_TRUE(v.wCFOP.empty());
  EXPECT_TRUE(v.wSitTrib.empty());

  // The provider of two lines is filled from the first.
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdNOME, "FORNECEDOR SERVICOS LTDA");
  EXPECT_EQ(p->bdIE, "ISENTO");
  EXPECT_EQ(p->bdENDERECO, "RUA DAS FLORES 100");
  EXPECT_EQ(p->bdPAIS, "BR");
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_FALSE(p->bdEHCLIENTE);
}

TEST(NFSeGissOnlineTxt, RecordTypesClientIndicatorAndBothRoles) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_GISSOnline", {ArquivoNFSe("gissonline", "notas.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) {
           p.FCliDiversosCNPJ = "99999999999999";
           p.FCliDiversosUF = "SP";
           dynamic_cast<TObjNFSEImport_GISSOnline&>(p).CliExteriorCNPJ = "EXTERIOR01";
         });
  EXPECT_TRUE(r.Parser->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("gissonline", "notas.txt"))))));
  EXPECT_EQ(r.Parser->GetFormatoImp(), tfTXT);
  // Seven note lines; the blank line and the line of another record are no note.
  ASSERT_EQ(r.Notas.Count(), 7);

  const TNF_SERV& t = NotaDaChave(r, "0");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wCFOP, "1.126-999");
  EXPECT_EQ(t.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wDtEmissao, "20240310");
  EXPECT_EQ(t.wVlrContabil, C("500"));
  EXPECT_EQ(t.wBaseISSQN, C("500"));  // type "T": the accounting value
  EXPECT_EQ(t.wCFOPMS, "2");
  EXPECT_EQ(t.wUFNota, "SP");

  // Indicator "1", unidentified client: type "C" takes the accounting value as base, "G" reads it.
  const TNF_SERV& c = NotaDaChave(r, "1");
  EXPECT_EQ(c.wTipoLancSP, "E");
  EXPECT_EQ(c.wCFOP, "5.124-999");
  EXPECT_EQ(c.wIdCliente, "99999999999999");
  EXPECT_EQ(c.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(c.wUFNota, "SP");
  EXPECT_EQ(c.wDtEmissao, "20240311");
  EXPECT_EQ(c.wBaseISSQN, C("1000"));
  EXPECT_EQ(NotaDaChave(r, "2").wBaseISSQN, C("900"));

  // Indicator "2" on a line of 269 characters: the client abroad.
  const TNF_SERV& x = NotaDaChave(r, "3");
  EXPECT_EQ(x.wIdCliente, "EXTERIOR01");
  EXPECT_EQ(x.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(x.wUFNota, "EX");
  EXPECT_EQ(x.wBaseISSQN, C("700"));
  EXPECT_EQ(x.wCFOPMS, "3");

  // Indicator "2": the client block; type "X" reads its base and work code.
  const TNF_SERV& o = NotaDaChave(r, "4");
  EXPECT_EQ(o.wIdCliente, "52998224725");
  EXPECT_EQ(o.wBaseISSQN, C("1500"));
  EXPECT_EQ(o.wCodObra, "OBRA123456");
  EXPECT_EQ(o.wCFOPMS, "1");
  const TNF_SERV& h = NotaDaChave(r, "6");
  EXPECT_EQ(h.wBaseISSQN, C("600"));
  EXPECT_EQ(h.wCodObra, "OBRAH00001");

  // The provider of the first line, met again as provider and as client: filled once, both roles.
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdNOME, "FORNECEDOR TXT LTDA");
  EXPECT_EQ(p->bdIE, "12345");
  EXPECT_EQ(p->bdCOMPLEMENTO, "");  // "NULL"
  EXPECT_EQ(p->bdNOMCID, "CAMPINAS");
  EXPECT_EQ(p->bdPAIS, "Brasil");
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_TRUE(p->bdEHCLIENTE);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bdIE, "ISENTO");
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(f->bdENDERECO, "RUA DR SEM SAIDA,12");
}

TEST(NFSeGissOnline, TheFirstFileDecidesTheFormOfTheRun) {
  TLeituraNFSe a;
  LeNFSe(a, "TObjNFSEImport_GISSOnline",
         {ArquivoNFSe("gissonline", "tomadas.csv"), ArquivoNFSe("gissonline", "notas.txt")});
  EXPECT_EQ(a.Notas.Count(), 4);  // the text lines read as ";" lines are none
  TLeituraNFSe b;
  LeNFSe(b, "TObjNFSEImport_GISSOnline",
         {ArquivoNFSe("gissonline", "notas.txt"), ArquivoNFSe("gissonline", "tomadas.csv")});
  EXPECT_EQ(b.Notas.Count(), 7);  // the ";" lines read as text records are none
}

}  // namespace GissOnlineNFSeTest_
