// The fixed-position text layouts TIPLAN, Fisco and Salto, over fixtures written from their
// layouts: amounts with two implied decimals, the documents of both parties, the cancelled and
// abroad cases, blank lines and long lines in either encoding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_TIPLAN.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace TiplanFiscoSaltoNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

std::string TextoMinusculo(const std::string& prPasta, const std::string& prArquivo) {
  return LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe(prPasta, prArquivo))));
}

TEST(NFSeTiplanValores, TwoImpliedDecimalsBlankZeroAndJunkRefused) {
  struct {
    const char* Texto;
    const char* Valor;
  } const cCasos[] = {
      {"000000000012345", "123.45"}, {"000000000000005", "0.05"}, {"               ", "0"},
      {"00500", "5"},                {"100", "1"},                {"7", "0.07"},
  };
  // The layout's written form: digits with two implied decimals, through the field unit.
  const TFormaNumero wForma{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};
  for (const auto& c : cCasos) EXPECT_EQ(LeValorCampo("v", c.Texto, wForma), C(c.Valor)) << c.Texto;
  EXPECT_THROW(LeValorCampo("valor do ISS", "00000ABC0000100", wForma), ECampoNFSe);
}

TEST(NFSeTiplan, IssuedNotesWithheldIssZeroIssCpfTakerAndTakerAbroad) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_TIPLAN", {ArquivoNFSe("tiplan", "emitida.txt")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  EXPECT_TRUE(r.Incons.empty());
  EXPECT_TRUE(r.Parser->fReconheceArquivo(TextoMinusculo("tiplan", "emitida.txt")));
  EXPECT_EQ(r.Parser->fListaCodIBGE_ISSLegal(), std::vector<std::string>{"3302007"});

  // The number field as it stands (15 characters) is the key and the number.
  const TNF_SERV& a = r.Nota("000000000000101");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wChaveNFSe, "AB12CD34");
  EXPECT_EQ(a.wSitDocumento, "N");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wCodCidNota, "3302007");
  EXPECT_EQ(a.wCodAtvUnico, "0000107");
  EXPECT_EQ(a.wVlrContabil, C("1000"));
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wValorISSQN, C("50"));
  EXPECT_EQ(a.wVlrISSRet, C("50"));  // position 1531 "1"
  EXPECT_EQ(a.wVlrPISRet, C("6.5"));
  EXPECT_EQ(a.wVlrCofinsRet, C("30"));
  EXPECT_EQ(a.wVlrCSLLRet, C("10"));
  EXPECT_EQ(a.wValorIRRF, C("15"));
  // The provider's registrations on the note of an issued note.
  EXPECT_EQ(a.wInscMunicipio, "445566");

  // ISS 0: the base stays 0 while the value is read; nothing withheld.
  const TNF_SERV& b = r.Nota("000000000000102");
  EXPECT_EQ(b.wVlrContabil, C("300"));
  EXPECT_TRUE(b.wBaseISSQN.IsZero());
  EXPECT_TRUE(b.wVlrISSRet.IsZero());
  // A CPF taker: the last 11 characters of the CNPJ field.
  EXPECT_EQ(b.wIdCliente, "52998224725");

  // Cancelled, taker abroad: no document; the person is kept under the empty key.
  const TNF_SERV& c = r.Nota("000000000000103");
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_EQ(c.wSITDOCSPED, 2);
  EXPECT_EQ(c.wTipoNFGISS, "2");
  EXPECT_EQ(c.wVlrContabil, C("800"));  // read whatever the situation
  EXPECT_TRUE(c.wIdCliente.empty());

  ASSERT_EQ(r.Pessoas.Count(), 3);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_FALSE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdENDERECO, "AV ATLANTICA, 1500");
  EXPECT_EQ(p->bdNOME, "CLIENTE COMERCIO SA");
  EXPECT_EQ(p->bdIM, "778899");
  EXPECT_EQ(p->bdIE, "112233445");
  EXPECT_EQ(p->bdUF, "RJ");
  EXPECT_EQ(p->bdCEP, "22021000");
  EXPECT_EQ(p->bdNOMCID, "RIO DE JANEIRO");
  EXPECT_EQ(p->bdBAIRRO, "COPACABANA");
  EXPECT_EQ(p->bdCOMPLEMENTO, "SALA 3");
  // A taker without street type: the number alone after ", ".
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bdENDERECO, ", 45");
  const TCLIENTES_FORNECEDORES* e = r.Pessoas.Busca("");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->bdPAIS, "EUA");
  EXPECT_EQ(e->bdENDERECO, "5TH AVENUE 100 NEW YORK");
  EXPECT_EQ(e->bdEMAIL, "buyer@example.com");
}

TEST(NFSeTiplan, TakenNoteCpfProviderAndAddressWithoutStreetType) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_TIPLAN", {ArquivoNFSe("tiplan", "tomada.txt")});
  ASSERT_EQ(r.Notas.Count(), 1);
  const TNF_SERV& n = r.Notas.Item(0);
  EXPECT_EQ(n.wFornecedor, "52998224725");  // type "1": 11 characters from 72
  EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wVlrINSS, C("55"));
  EXPECT_EQ(n.wInscMunicipio, "445566");  // the taker's, on a taken note
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->bdEHFORNECEDOR);
  EXPECT_EQ(p->bdNOME, "MARIA PRESTADORA");
  // A provider without street type: the street and the number.
  EXPECT_EQ(p->bdENDERECO, "RUA DO PRESTADOR, 77");
}

// Accented names before later fields: every field stays at its character position, whatever the
// encoding the file came in.
TEST(NFSeTiplan, AccentedFieldsKeepTheFieldsAfterThemInEitherEncoding) {
  for (const char* wArquivo : {"tomada-acentos-utf8.txt", "tomada-acentos-win1252.txt"}) {
    SCOPED_TRACE(wArquivo);
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSEImport_TIPLAN", {ArquivoNFSe("tiplan", wArquivo)});
    ASSERT_EQ(r.Notas.Count(), 1) << (r.Incons.empty() ? "" : r.Incons[0]);
    const TNF_SERV& n = r.Notas.Item(0);
    EXPECT_EQ(n.wFornecedor, "52998224725");
    EXPECT_EQ(n.wIdCliente, cCNPJEmpresaNFSe);
    EXPECT_EQ(n.wVlrContabil, C("500"));
    EXPECT_EQ(n.wVlrINSS, C("55"));
    EXPECT_EQ(n.wInscMunicipio, "445566");
    const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("52998224725");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->bdNOME, "MARIA JOSÉ PRESTAÇÃO DE SERVIÇOS");
    EXPECT_EQ(p->bdENDERECO, "RUA SÃO JOÃO, 77");
    EXPECT_EQ(p->bdBAIRRO, "ICARAÍ");
    EXPECT_EQ(p->bdNOMCID, "NITERÓI");
    EXPECT_EQ(p->bdUF, "RJ");
  }
}

// A field of a fixed-position line is the text Copy answers for the same position and size, in
// plain and accented lines, at the edges and past them.
TEST(NFSeLinhaPosicional, FieldsAreCopyOfTheSamePositionAndSize) {
  const std::string cLinhas[] = {"", "ABCDEFGHIJ", "AÇÃO 12 É", "ÃÉ", "X€Y\xF0\x9F\x98\x80Z",
                                 "A\xFF" "BC\xC3"};
  const std::pair<int, int> cCampos[] = {{1, 1}, {1, 4}, {2, 3}, {5, 2},  {0, 3},  {-4, 2}, {3, 0},
                                         {3, -1}, {8, 5}, {9, 1}, {10, 1}, {11, 1}, {12, 3}, {1, 2147483647}};
  for (const std::string& l : cLinhas) {
    const TLinhaPosicional w(l);
    for (const auto& [wPos, wTam] : cCampos)
      EXPECT_EQ(std::string(w.Campo(wPos, wTam)), Copy(l, wPos, wTam)) << l << " " << wPos << " " << wTam;
  }
}

TEST(NFSeTiplan, RecognitionNeedsHeaderNoteAndTrailer) {
  TComponent d(nullptr);
  TObjNFSEImport_TIPLAN p(&d);
  const std::string wNota = "20" + std::string(100, '0');
  EXPECT_TRUE(p.fReconheceArquivo("10x\n" + wNota + "\n90x\n"));
  EXPECT_FALSE(p.fReconheceArquivo("10x\n90x\n"));
  EXPECT_FALSE(p.fReconheceArquivo("10x\n" + wNota + "\n" + wNota + "\n"));
  EXPECT_FALSE(p.fReconheceArquivo(""));
}

// Fisco and Salto write their amounts as TIPLAN does: junk refuses the note (it read 0 before).
TEST(NFSeFiscoValores, LastTwoDigitsAreDecimalsAndJunkReadsZero) {
  struct {
    const char* Texto;
    const char* Valor;  // nullptr: refused
  } const cCasos[] = {
      {"000000000012345", "123.45"}, {"  1500  ", "15"}, {"", "0"}, {"ABCDEF", nullptr}, {"05", "0.05"},
  };
  const TFormaNumero wForma{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2};
  for (const auto& c : cCasos) {
    if (c.Valor)
      EXPECT_EQ(LeValorCampo("valor", c.Texto, wForma), C(c.Valor)) << c.Texto;
    else
      EXPECT_THROW(LeValorCampo("valor", c.Texto, wForma), ECampoNFSe) << c.Texto;
  }
  struct {
    const char* Campo;
    const char* Documento;
  } const cDocs[] = {
      {"00000000052998224725", "52998224725"},
      {"00000000123456780001", "00123456780001"},  // 12 digits padded to 14
      {"12345678000195", "12345678000195"},
      {"00000000000000001234", "00000001234"},
  };
  for (const auto& c : cDocs) EXPECT_EQ(TObjNFSEImport_Fisco::DocumentoTomador(c.Campo), c.Documento) << c.Campo;
}

TEST(NFSeFisco, TwelveNotesKeyedByCountBlankLineCancelledAndPersons) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Fisco", {ArquivoNFSe("fisco", "notas.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) {
           p.FZerarCanc = true;
           p.FProduto = "SERV";
           p.FOnTrataCidade = [](const std::string& prCidade, const std::string&, const std::string&, std::string&) {
             return prCidade == "SAO GONCALO" ? std::string("3304904") : std::string("0");
           };
         });
  EXPECT_TRUE(r.Parser->fReconheceArquivo(TextoMinusculo("fisco", "notas.txt")));
  // The trailing blank line is no note.
  ASSERT_EQ(r.Notas.Count(), 12);
  EXPECT_TRUE(r.Incons.empty());
  const TNF_SERV* w = r.Notas.Busca("11");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->wNrDocInicial, "212");
  const TNF_SERV& a = r.Nota("201");
  EXPECT_EQ(a.wDtEmissao, "20240301");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wCFOP, "5.124-999");
  EXPECT_EQ(a.wNatOPSer, 5124999);
  EXPECT_EQ(a.wProduto, "SERV");
  EXPECT_EQ(a.wVlrContabil, C("100"));
  EXPECT_EQ(a.wBaseISSQN, C("100"));
  EXPECT_EQ(a.wValorISSQN, C("5"));
  EXPECT_EQ(a.wObservacao, "SERVICOS PRESTADOS");
  EXPECT_EQ(a.wCodCidNota, "3304904");  // accents removed before the city is asked
  // The fourth note is cancelled: zeroed with ZerarCanc.
  const TNF_SERV& c = r.Nota("204");
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  EXPECT_TRUE(c.wValorISSQN.IsZero());
  // One person per taker, filled by its first note.
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdNOME, "CLIENTE 1");
  EXPECT_EQ(p->bdTIPOPESSOA, 1);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_EQ(p->bdNOMCID, "SAO GONCALO");
  EXPECT_EQ(p->bdCODCID, "3304904");
}

TEST(NFSeFisco, TwelveDigitDocumentAndLongLinesInEitherEncoding) {
  TLeituraNFSe d;
  LeNFSe(d, "TObjNFSEImport_Fisco", {ArquivoNFSe("fisco", "doze-digitos.txt")});
  ASSERT_EQ(d.Notas.Count(), 1);
  EXPECT_EQ(d.Notas.Item(0).wIdCliente, "00123456780001");
  EXPECT_EQ(d.Pessoas.Item(0).bdTIPOPESSOA, 0);
  for (const char* wArquivo : {"longa-utf8.txt", "longa-win1252.txt"}) {
    SCOPED_TRACE(wArquivo);
    TLeituraNFSe r;
    LeNFSe(r, "TObjNFSEImport_Fisco", {ArquivoNFSe("fisco", wArquivo)});
    ASSERT_EQ(r.Notas.Count(), 1);
    ASSERT_EQ(r.Pessoas.Count(), 1);
    EXPECT_EQ(r.Pessoas.Item(0).bdNOME, "AÇÃO CONSULTORIA");
    EXPECT_EQ(r.Pessoas.Item(0).bdNOMCID, "NITEROI");
    EXPECT_EQ(r.Notas.Item(0).wVlrContabil, C("10"));
  }
}

TEST(NFSeSalto, NotesOfTheCompanyZeroValueCancelledAndPersons) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SaltoSP", {ArquivoNFSe("salto", "notas.txt")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  EXPECT_TRUE(r.Parser->fReconheceArquivo(TextoMinusculo("salto", "notas.txt")));
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& a = r.Nota("1001");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wESpecie, "NFS-E");
  EXPECT_EQ(a.wCondicao, "V");
  EXPECT_EQ(a.wUFNota, "SP");
  // Digits only: the last two are the decimals.
  EXPECT_EQ(a.wVlrContabil, C("1500"));
  EXPECT_EQ(a.wBaseISSQN, C("1500"));
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wValorISSQN, C("75"));
  EXPECT_EQ(a.wObservacao, "PEDIDO 77");
  EXPECT_EQ(a.wDescServico, "DESENVOLVIMENTO DE SISTEMAS");
  // A CPF when the CNPJ field is empty.
  EXPECT_EQ(r.Nota("1002").wIdCliente, "52998224725");
  // Value 0 with ZerarCanc: cancelled, condition "O", SPED situation unchanged.
  const TNF_SERV& c = r.Nota("1003");
  EXPECT_EQ(c.wCondicao, "O");
  EXPECT_EQ(c.wSituacaoISS, "C");
  EXPECT_EQ(c.wSitucaoSped, "00");
  ASSERT_EQ(r.Pessoas.Count(), 2);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_EQ(p->bdIM, "123");
  EXPECT_EQ(p->bdIE, "ISENTO");
  EXPECT_EQ(p->bdENDERECO, "RUA NOVE DE JULHO,250");
  EXPECT_EQ(p->bdNOMCID, "SALTO");
  EXPECT_EQ(p->bdCEP, "13320000");

  // Without ZerarCanc the zero-value note stays a normal one.
  TLeituraNFSe s;
  LeNFSe(s, "TObjNFSeImport_SaltoSP", {ArquivoNFSe("salto", "notas.txt")});
  EXPECT_EQ(s.Nota("1003").wCondicao, "V");
}

}  // namespace TiplanFiscoSaltoNFSeTest_
