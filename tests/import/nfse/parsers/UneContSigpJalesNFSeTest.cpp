// The XML layouts UneCont (withholdings, EFD-Reinf data, installments, IBS/CBS), SIGP (items of
// one municipal code summed), Jales (service codes, cancelled notes) and Simple System (base from
// unit value and materials), over fixtures written from their layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_UneCont.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

using namespace escrita;
using namespace escrita::teste;

namespace UneContSigpJalesNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

const TNF_SERV& NotaDaChave(const TLeituraNFSe& r, const std::string& prChave) {
  for (int i = 0; i < r.Notas.Count(); ++i)
    if (r.Notas.Chave(i) == prChave) return r.Notas.Item(i);
  throw std::runtime_error("sem a chave " + prChave);
}

bool Reconhece(const TLeituraNFSe& r, const std::string& prPasta, const std::string& prArquivo) {
  return r.Parser->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe(prPasta, prArquivo)))));
}

TEST(NFSeUneContValores, AmountsAndDates) {
  // The amounts in the system's written form, through the field unit: "1,234.56" is 1234.56 (it read
  // 1.2346) and a text that is no number refuses the note (it read 0).
  struct {
    const char* Texto;
    const char* Valor;  // nullptr: refused
  } const cCasos[] = {
      {"1.234,56", "1234.56"}, {"1234.56", "1234.56"}, {"10%", "10"}, {"1,234.56", "1234.56"}, {"", "0"}, {"x", nullptr},
  };
  for (const auto& c : cCasos) {
    if (c.Valor)
      EXPECT_EQ(LeValorCampo("v", c.Texto, TObjNFSeImport_UneCont::cNumero), C(c.Valor)) << c.Texto;
    else
      EXPECT_THROW(LeValorCampo("v", c.Texto, TObjNFSeImport_UneCont::cNumero), ECampoNFSe) << c.Texto;
  }
  EXPECT_EQ(TObjNFSeImport_UneCont::ExtrairDataDDMMAAAA("DataPagamento", "2024-03-05"), "05/03/2024");
  EXPECT_EQ(TObjNFSeImport_UneCont::ExtrairDataDDMMAAAA("DataPagamento", "2024-03-05T10:00:00"), "05/03/2024");
  EXPECT_EQ(TObjNFSeImport_UneCont::ExtrairDataDDMMAAAA("DataPagamento", ""), "");
  // A date that is none of the layout's refuses its note.
  EXPECT_THROW(TObjNFSeImport_UneCont::ExtrairDataDDMMAAAA("DataPagamento", "03/2024"), ECampoArquivo);
  EXPECT_THROW(TObjNFSeImport_UneCont::ExtrairDataDDMMAAAA("DataPagamento", "2024-03"), ECampoArquivo);
}

struct TParcela {
  std::string Numero, Vencimento, Baixa, Condicao;
  Currency Valor, Juros, Multa, Desconto, Pago;
  int Qtd = 0, Tipo = -1;
};

TEST(NFSeUneCont, LastElementOfAKeyWinsInstallmentsCancelledAndReinfData) {
  std::vector<TParcela> wParcelas;
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_UneCont", {ArquivoNFSe("unecont", "notas.xml")}, cCNPJEmpresaNFSe,
         [&wParcelas](TObjNFSeImport& p) {
           dynamic_cast<TObjNFSeImport_UneCont&>(p).FOnParcelamento =
               [&wParcelas](const TNF_SERV& n, const TCLIENTES_FORNECEDORES&, int prTipo) {
                 wParcelas.push_back({n.wNumeroParcela, n.wDataVencParc, n.wDataBaixa, n.wCondicao, n.wValorParcela,
                                      n.wValorJuros, n.wValorMulta, n.wValorDesconto, n.wValorPago, n.wQtdeParcelas,
                                      prTipo});
               };
         });
  EXPECT_TRUE(Reconhece(r, "unecont", "notas.xml"));
  ASSERT_EQ(r.Notas.Count(), 2);
  EXPECT_TRUE(r.Incons.empty());
  // One key twice: one entry, with the later element's values.
  const TNF_SERV& a = NotaDaChave(r, std::string("900ABC123") + cCNPJOutroNFSe);
  EXPECT_EQ(a.wObservacao, "Consultoria em sistemas");
  EXPECT_EQ(a.wVlrContabil, C("1234.56"));
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wDtCompetencia, "20240229");
  EXPECT_EQ(a.wChaveNFSe, "ABC123");
  EXPECT_EQ(a.wCodCidNota, "3550308");
  EXPECT_EQ(a.wVlrDesconto, C("10"));
  EXPECT_EQ(a.wBaseISSQN, C("1234.56"));
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wValorISSQN, C("61.73"));
  EXPECT_EQ(a.wVlrISSRet, C("61.73"));
  EXPECT_EQ(a.wVlrPISRet, C("8.02"));
  EXPECT_EQ(a.wCodRecPIS, "5952");
  EXPECT_EQ(a.wValorIRRF, C("18.52"));
  EXPECT_EQ(a.wAliqIRRF, C("1.5"));
  EXPECT_EQ(a.wCodRecIR, "1708");
  EXPECT_EQ(a.wVlrINSS, C("135.8"));
  EXPECT_EQ(a.wCodRecINSS, "2631");
  EXPECT_EQ(a.wVlrBaseINSS, C("1234.56"));
  EXPECT_EQ(a.wVlrCSLLRet, C("12.35"));
  EXPECT_EQ(a.wNatRendIRRF, 17001);
  EXPECT_EQ(a.wNatRendCSRF, 17001);
  EXPECT_EQ(a.wCNO, "123456789012");
  EXPECT_EQ(a.wTipoServicoDed, "100000001");
  EXPECT_EQ(a.wIndicativoCPRB, 0);  // present with 0
  EXPECT_EQ(a.wIndicadorObra, -1);  // absent
  EXPECT_EQ(a.wAliqAdicional, C("2"));
  EXPECT_EQ(a.wValorInsalub15, C("100"));
  EXPECT_EQ(a.wCodAtvUnico, "01.07");
  EXPECT_EQ(a.wCodAtv, "1.07");
  EXPECT_EQ(a.wNBS, 115022000);
  EXPECT_EQ(a.wLocalidade, 3550308);
  EXPECT_EQ(a.wBCIBSCBS, C("1234.56"));
  EXPECT_EQ(a.wIBSUFAliqVigente, C("0.1"));
  EXPECT_EQ(a.wIBSMunAliqVigente, C("0.05"));
  EXPECT_EQ(a.wCBSAliqVigente, C("0.9"));
  EXPECT_EQ(a.wIBSUFValor, C("1.23"));
  EXPECT_EQ(a.wIBSMunValor, C("0.62"));
  EXPECT_EQ(a.wCBSValor, C("11.11"));

  // Three installments: three calls on the note, each its own number, value and dates.
  ASSERT_EQ(wParcelas.size(), 3u);
  const char* cNumeros[] = {"1", "2", "3"};
  const char* cVencimentos[] = {"05/04/2024", "05/05/2024", "05/06/2024"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(wParcelas[i].Numero, cNumeros[i]);
    EXPECT_EQ(wParcelas[i].Vencimento, cVencimentos[i]);
    EXPECT_EQ(wParcelas[i].Condicao, "P");
    EXPECT_EQ(wParcelas[i].Qtd, 3);
    EXPECT_EQ(wParcelas[i].Tipo, 1);  // issued by the company
  }
  EXPECT_EQ(wParcelas[0].Valor, C("400"));
  EXPECT_EQ(wParcelas[0].Baixa, "04/04/2024");
  EXPECT_EQ(wParcelas[0].Pago, C("400"));
  EXPECT_EQ(wParcelas[1].Juros, C("1.5"));
  EXPECT_TRUE(wParcelas[1].Baixa.empty());
  EXPECT_EQ(wParcelas[2].Valor, C("434.56"));
  EXPECT_EQ(wParcelas[2].Multa, C("2"));
  EXPECT_EQ(wParcelas[2].Desconto, C("0.5"));

  // A cancelled note keeps its ISS and withholdings, with a zero accounting value.
  const TNF_SERV& c = NotaDaChave(r, std::string("901DEF456") + cCNPJOutroNFSe);
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_EQ(c.wSITDOCSPED, 2);
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wObservacao, "NFS-e cancelada");
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  EXPECT_EQ(c.wValorISSQN, C("10"));
  EXPECT_EQ(c.wBaseISSQN, C("500"));
  EXPECT_EQ(c.wValorIRRF, C("7.5"));
  EXPECT_EQ(c.wIndicadorObra, 0);
  EXPECT_EQ(c.wIndicativoCPRB, -1);
  EXPECT_EQ(c.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(c.wIdCliente, cCNPJEmpresaNFSe);

  // The counterpart of both notes is one person: filled by each note, as its side gives.
  ASSERT_EQ(r.Pessoas.Count(), 1);
  const TCLIENTES_FORNECEDORES& p = r.Pessoas.Item(0);
  EXPECT_EQ(p.bdNOME, "FORNECEDOR UNECONT");
  EXPECT_EQ(p.bdENDERECO, "Rua Um - 10");
  EXPECT_EQ(p.bdAPELIDO, "FORN");
  EXPECT_EQ(p.bdIM, "7788");  // from the taker group of the earlier notes
}

TEST(NFSeUneCont, CompetenceDateChoice) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_UneCont", {ArquivoNFSe("unecont", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_UneCont&>(p).SetIndexData(1); });
  ASSERT_EQ(r.Notas.Count(), 2);
  EXPECT_EQ(NotaDaChave(r, std::string("900ABC123") + cCNPJOutroNFSe).wDtEmissao, "20240229");
  // A competence written as its month is the month's last day.
  EXPECT_EQ(NotaDaChave(r, std::string("901DEF456") + cCNPJOutroNFSe).wDtEmissao, "20240331");
}

TEST(NFSeSigp, ItemsOfOneCodeSummedOtherCodesApartCancelledStaysZero) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGP", {ArquivoNFSe("sigp", "notas.xml")});
  EXPECT_TRUE(Reconhece(r, "sigp", "notas.xml"));
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const std::string wPrefixo = std::string(cCNPJEmpresaNFSe) + "." + cCNPJOutroNFSe + ".77.";
  const TNF_SERV& a = NotaDaChave(r, wPrefixo + "0107");
  EXPECT_EQ(a.wVlrContabil, C("150"));
  EXPECT_EQ(a.wBaseISSQN, C("150"));
  EXPECT_EQ(a.wValorISSQN, C("3"));
  EXPECT_EQ(a.wValorIRRF, C("2.25"));
  EXPECT_EQ(a.wAliqISSQN, C("2"));  // the first item's
  EXPECT_EQ(a.wObservacao, "Suporte");
  EXPECT_EQ(a.wCodAtvSer, "0107");
  EXPECT_EQ(a.wDtEmissao, "20240310");
  EXPECT_EQ(a.wDtExecucaoServ, "20240309");
  EXPECT_EQ(a.wDtCompetencia, "03/2024");
  EXPECT_EQ(a.wVlrDescontoTotal, C("5"));
  EXPECT_EQ(a.wNomeCidNota, "Curitiba");
  EXPECT_EQ(a.wUFNota, "PR");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  const TNF_SERV& b = NotaDaChave(r, wPrefixo + "1401");
  EXPECT_EQ(b.wVlrContabil, C("200"));
  EXPECT_EQ(b.wNrDocInicial, "77");
  EXPECT_EQ(b.wChaveNFSe, "XYZ");
  // Without a provider group the key starts with the taker; a cancelled record stays at zero
  // however many items repeat its code, its other amounts summed.
  const TNF_SERV& c = NotaDaChave(r, std::string(cCNPJEmpresaNFSe) + ".78.0107");
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  EXPECT_EQ(c.wValorISSQN, C("2"));
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bdNOMCID, "Curitiba");
  EXPECT_EQ(p->bdUF, "PR");
  EXPECT_EQ(p->bdIM, "556677");
  EXPECT_EQ(p->bdNOME, "CLIENTE SIGP LTDA");

  // A taken note; its provider's "municipioUf" of five characters or fewer gives no city.
  TLeituraNFSe t;
  LeNFSe(t, "TObjNFSeImport_SIGP", {ArquivoNFSe("sigp", "tomada.xml")});
  ASSERT_EQ(t.Notas.Count(), 1);
  EXPECT_EQ(t.Notas.Item(0).wVlrISSRet, C("6"));
  const TCLIENTES_FORNECEDORES* f = t.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bdNOMCID, "");
  EXPECT_EQ(f->bdUF, "SP");
}

TEST(NFSeJales, ServiceCodesCancelledNoteAndSides) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Jales", {ArquivoNFSe("jales", "notas.xml")});
  EXPECT_TRUE(Reconhece(r, "jales", "notas.xml"));
  ASSERT_EQ(r.Notas.Count(), 5);
  EXPECT_TRUE(r.Incons.empty()) << r.Incons[0];
  struct {
    const char* Numero;
    const char* Codigo;
  } const cCodigos[] = {{"31", "07.01"}, {"32", "14.01"}, {"33", "10.501"}, {"34", "07.01"}};
  for (const auto& c : cCodigos) EXPECT_EQ(r.Nota(c.Numero).wCodServ, c.Codigo) << c.Numero;
  const TNF_SERV& a = r.Nota("31");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wSerie, "E");
  EXPECT_EQ(a.wVlrContabil, C("1000"));
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wBcPis, C("1000"));
  EXPECT_EQ(a.wValorISSQN, C("20"));
  EXPECT_EQ(a.wAliqISSQN, C("2"));
  EXPECT_EQ(a.wAliqPis, C("0.65"));
  EXPECT_EQ(a.wSitDocumento, "N");
  // Cancelled: number, date, series and person kept; values and rates 0.
  const TNF_SERV& c = r.Nota("35");
  EXPECT_EQ(c.wSitDocumento, "C");
  EXPECT_EQ(c.wDtEmissao, "20240309");
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  EXPECT_TRUE(c.wValorISSQN.IsZero());
  EXPECT_TRUE(c.wAliqPis.IsZero());
  EXPECT_TRUE(c.wAliqISSQN.IsZero());
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->bdNOME, "JOSÉ PEREIRA");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_EQ(p->bdAPELIDO, "CLIENTE DE JALES COM");

  TLeituraNFSe t;
  LeNFSe(t, "TObjNFSeImport_Jales", {ArquivoNFSe("jales", "tomada.xml")});
  ASSERT_EQ(t.Notas.Count(), 1);
  EXPECT_EQ(t.Notas.Item(0).wTipoLancSP, "R");
  const TCLIENTES_FORNECEDORES* q = t.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->bdEHFORNECEDOR);
  EXPECT_EQ(q->bdENDERECO, "Av Brasil, 9");
}

TEST(NFSeJales, RecognisesItsNotesNotEveryFileWithTheWordNota) {
  TComponent d(nullptr);
  TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSeImport_Jales", &d);
  ASSERT_TRUE(p);
  const struct {
    const char* Pasta;
    const char* Arquivo;
    bool Jales;
  } cCasos[] = {{"jales", "notas.xml", true},        {"jales", "tomada.xml", true},  {"ariss", "emitida.xml", false},
                {"joinville", "lote.xml", false},    {"dsf", "leiaute-a.xml", false}, {"sigp", "notas.xml", false},
                {"notacontrol", "notas.xml", false}};
  for (const auto& c : cCasos)
    EXPECT_EQ(p->fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe(c.Pasta, c.Arquivo))))), c.Jales)
        << c.Pasta << "/" << c.Arquivo;
}

TEST(NFSeSimpleSystem, BaseFromUnitValueLessMaterialsAndNoCompanyCheck) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SimpleSystem", {ArquivoNFSe("simplesystem", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) {
           p.FOnTrataCidade = [](const std::string& prCidade, const std::string& prUF, const std::string&,
                                 std::string&) { return prCidade == "Campinas" && prUF == "SP" ? "3509502" : "0"; };
         });
  EXPECT_TRUE(Reconhece(r, "simplesystem", "notas.xml"));
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("4001");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wDtEmissao, "20240315");
  EXPECT_EQ(a.wVlrContabil, C("100"));
  EXPECT_EQ(a.wVlrMateriais, C("30"));
  EXPECT_EQ(a.wBaseISSQN, C("70"));
  EXPECT_EQ(a.wVlrOutras, C("30"));
  EXPECT_EQ(a.wValorIRRF, C("1.5"));
  EXPECT_EQ(a.wCodCidNota, "3509502");
  EXPECT_EQ(a.wCodAtv, "0701");
  EXPECT_EQ(a.wObservacao, "Obra na rua dez");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_EQ(p->bdEMAIL, "contato@example.com");  // the group's, the address has none
  EXPECT_EQ(p->bdENDERECO, "Rua Dez, 5");
  EXPECT_EQ(r.Nota("77").wTipoLancSP, "R");

  // Another company's file: every note read, none of them the company's.
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSeImport_SimpleSystem", {ArquivoNFSe("simplesystem", "notas.xml")}, "44555666000181");
  ASSERT_EQ(o.Notas.Count(), 2);
  EXPECT_EQ(o.Nota("4001").wTipoLancSP, "R");
}

TEST(NFSeRegistro, SimpleSystemIsRegisteredButNoLayoutValueLeadsToIt) {
  TComponent d(nullptr);
  // The parsers created belong to d.
  EXPECT_TRUE(CriaObjNFSeImport("TObjNFSeImport_SimpleSystem", &d));
  EXPECT_EQ(CriaObjNFSeImport(NomeClasseObjNFSeImport(tNFSe_SimpleSystem), &d), nullptr);
  for (int v : {tnfse_TIPLAN, tnfse_Fisco, tnfse_SaltoSP, tnfse_GISSOnline, tnfse_UneCont, tnfse_SIGP, tnfse_Jales}) {
    EXPECT_TRUE(CriaObjNFSeImport(NomeClasseObjNFSeImport(v), &d)) << NomeNFSeProvedor(v);
  }
}

}  // namespace UneContSigpJalesNFSeTest_
