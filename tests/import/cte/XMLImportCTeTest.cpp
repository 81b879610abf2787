// The CT-e import from files to stored entries and exits as the host runs it unattended: the facade
// runs the importer and the review utility confirms. Sides and participants, headers and items,
// D100/D130/D160/D162, events and voided ranges, the second run and another company; the pure
// rules in tables; ledger and orphan checks after each confirmed scenario.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/PlanoEstadualTeste.h"

using namespace escrita;

namespace XMLImportCTeTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cTransp = "12345678000438";   // a carrier
const char* const cCliente = "98765432000279";  // a customer
const char* const cTerceira = "55666777000424";  // company 3

std::string ChaveCTe(const std::string& prEmit, int prNumero, const char* prModelo = "57") {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "3524" + std::string("03") + prEmit + prModelo + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

std::string NFeChave(int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = std::string("352403") + cCliente + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// A CT-e and what it carries.
struct TCTe {
  std::string Emit = cTransp, Rem = cCliente, Dest = cEmpresa;
  int Numero = 1;
  int Toma = 3;
  std::string CFOP = "6353";
  std::string Data = "2024-03-05";
  std::string Valor = "150.00";
  std::string Status = "100";
  std::string Componentes;  // <Comp> elements of vPrest
  std::vector<std::string> NFes;
  std::string Carga;  // elements of infCarga
  std::string Toma4;  // CNPJ of another taker (toma4)
  std::string UFEmit = "SP";
  std::string ICMS = "<ICMS00><CST>00</CST><vBC>150.00</vBC><pICMS>12.00</pICMS><vICMS>18.00</vICMS></ICMS00>";
  std::string INSS;  // vINSS of infTribFed ("" without the group)
};

std::string Parte(const char* prTag, const char* prEnd, const std::string& prDoc, const std::string& prUF = "SP") {
  return std::string("<") + prTag + "><CNPJ>" + prDoc + "</CNPJ><IE>123</IE><xNome>Parte " + prDoc + "</xNome><" + prEnd +
         "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
         "<CEP>01001000</CEP><UF>" + prUF + "</UF></" + prEnd + "></" + prTag + ">";
}

std::string Documento(const TCTe& c) {
  const std::string k = ChaveCTe(c.Emit, c.Numero);
  std::string wDocs;
  for (const auto& n : c.NFes) wDocs += "<infNFe><chave>" + n + "</chave></infNFe>";
  std::string wToma = c.Toma4.empty() ? "<toma3><toma>" + std::to_string(c.Toma) + "</toma></toma3>"
                                      : "<toma4><toma>4</toma><CNPJ>" + c.Toma4 + "</CNPJ><xNome>Tomador</xNome>"
                                        "<enderToma><xLgr>Rua B</xLgr><nro>2</nro><xBairro>B</xBairro><cMun>3550308</cMun>"
                                        "<xMun>São Paulo</xMun><UF>SP</UF></enderToma></toma4>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe>"
         "<infCte Id=\"CTe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><CFOP>" + c.CFOP + "</CFOP><natOp>Frete</natOp>"
         "<mod>57</mod><serie>1</serie><nCT>" + std::to_string(c.Numero) + "</nCT><dhEmi>" + c.Data +
         "T10:00:00-03:00</dhEmi><tpCTe>0</tpCTe><cMunIni>3550308</cMunIni><xMunIni>São Paulo (SP)</xMunIni>"
         "<UFIni>SP</UFIni><cMunFim>3509502</cMunFim><xMunFim>SP - Campinas</xMunFim><UFFim>SP</UFFim>" + wToma +
         "</ide>" + Parte("emit", "enderEmit", c.Emit, c.UFEmit) + Parte("rem", "enderReme", c.Rem) + Parte("dest", "enderDest", c.Dest) +
         "<vPrest><vTPrest>" + c.Valor + "</vTPrest><vRec>" + c.Valor + "</vRec>" + c.Componentes + "</vPrest>"
         "<imp><ICMS>" + c.ICMS + "</ICMS>" + (c.INSS.empty() ? "" : "<infTribFed><vINSS>" + c.INSS + "</vINSS></infTribFed>") +
         "</imp>"
         "<infCTeNorm><infCarga><vCarga>1000.00</vCarga>" + c.Carga + "</infCarga><infDoc>" + wDocs +
         "</infDoc></infCTeNorm></infCte></CTe><protCTe><infProt><chCTe>" + k +
         "</chCTe><dhRecbto>" + c.Data + "T11:00:00-03:00</dhRecbto><cStat>" + c.Status +
         "</cStat></infProt></protCTe></cteProc>";
}

// A CT-e issued by prEmit to a customer, the carrier sending (an exit of the issuer).
TCTe SaidaEmitida(const std::string& prEmit, int prNumero) {
  TCTe c;
  c.Emit = prEmit;
  c.Dest = cCliente;
  c.Rem = cTransp;
  c.Numero = prNumero;
  c.Toma = 0;
  c.CFOP = "5353";
  return c;
}

std::string Evento(const std::string& prChave, const std::string& prTipo = "110111") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\">"
         "<eventoCTe><infEvento><chCTe>" + prChave + "</chCTe><dhEvento>2024-03-20T09:00:00-03:00</dhEvento><tpEvento>" +
         prTipo + "</tpEvento></infEvento></eventoCTe><retEventoCTe><infEvento><cStat>135</cStat></infEvento>"
         "</retEventoCTe></procEventoCTe>";
}

// A passenger ticket of prEmit; prSub a substitution kind ("" none) of the ticket prChaveSub.
std::string BPe(const std::string& prEmit, int prNumero, const char* prAmb = "1", const std::string& prSub = "",
                const std::string& prChaveSub = "") {
  const std::string k = ChaveCTe(prEmit, prNumero, "63");
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><bpeProc xmlns=\"http://www.portalfiscal.inf.br/bpe\"><BPe>"
         "<infBPe Id=\"BPe" + k + "\"><ide><tpAmb>" + prAmb + "</tpAmb><mod>63</mod><serie>1</serie><nBP>" +
         std::to_string(prNumero) + "</nBP><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpBPe>0</tpBPe>"
         "<cMunIni>3550308</cMunIni><UFIni>SP</UFIni><cMunFim>3509502</cMunFim><UFFim>SP</UFFim></ide>" +
         Parte("emit", "enderEmit", prEmit) + Parte("comp", "enderComp", cCliente) +
         (prSub.empty() ? "" : "<infBPeSub><chBPe>" + prChaveSub + "</chBPe><tpSub>" + prSub + "</tpSub></infBPeSub>") +
         "<infValorBPe><vBP>40.00</vBP><Comp><tpComp>2</tpComp><vComp>12.50</vComp></Comp></infValorBPe>"
         "<imp><ICMS><ICMS00><CST>00</CST><vBC>40.00</vBC><pICMS>12.00</pICMS><vICMS>4.80</vICMS></ICMS00></ICMS></imp>"
         "</infBPe></BPe></bpeProc>";
}

class XMLImportCTe : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL("select count(*) from " + s).AsInt64Def()); }
  std::string Texto(const std::string& s) {
    const Variant v = FBanco.Conexao().ValorSQL(s);
    return v.IsNull() ? "-" : v.AsString();
  }

  void SetUp() override {
    char wModelo[] = "/tmp/cteimpXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3509502, 'Campinas', 26, 3509502)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                    "(1, 'Empresa', '") + cEmpresa + "', 3550308, 26, 1)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                    "(2, 'Outra', '") + cOutra + "', 3550308, 26, 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (57, '57')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (57, 'CTE')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS) VALUES (55, '55')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the facade for the company over the files, confirmed by the review.
  TXMLImportCTe* Importa(int prEmp, const std::vector<std::string>& prTextos, int prPacote = 0, int prTer = 0,
                         int prCFOP = 0, TFontePaginasNFe* prPaginas = nullptr) {
    FFachada.reset();
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdCTe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    // An abandoned run asks for the review screen and none answers: nothing is confirmed.
    f->FChamarTreeview = FAbandona;
    for (auto** c : {&FEnt, &FSai}) {
      *c = new TComboBox_Padrao_KVT(f);
      (*c)->Items()->Add("CIF");
      (*c)->Items()->Add("FOB");
      (*c)->SetItemIndex(-1);
    }
    f->SetEditModFreteEnt(FEnt);
    f->SetEditModFreteSai(FSai);
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    auto* i = dynamic_cast<TXMLImportCTe*>(f->GetImportadorCriado());
    if (prPacote > 0) i->SetPacoteSaidas(prPacote);
    i->SetEditCodTer(prTer);
    i->SetEditCodNat(prCFOP);
    i->SetFontePaginasNFe(prPaginas);
    f->IniciaProcesso();
    FFachada.reset(f);
    return i;
  }
  TComboBox_Padrao_KVT* FEnt = nullptr;
  TComboBox_Padrao_KVT* FSai = nullptr;
  bool FAbandona = false;

  static std::vector<std::string> Mensagens(TXMLImportCTe* i) {
    std::vector<std::string> r;
    for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }
  static bool Tem(const std::vector<std::string>& prLista, const std::string& prTrecho) {
    for (const auto& m : prLista)
      if (m.find(prTrecho) != std::string::npos) return true;
    return false;
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(XMLImportCTe, AnEntryAndAnExitAreStoredWithTheirRegistersOnceAcrossRunsAndCompanies) {
  TCTe wEnt;  // the company took the freight: an entry
  wEnt.Numero = 10;
  TCTe wSai;  // the company issued it: an exit with its cargo and complement
  wSai.Emit = cEmpresa;
  wSai.Dest = cCliente;
  wSai.Rem = cTransp;
  wSai.Numero = 20;
  wSai.Toma = 0;
  wSai.CFOP = "5353";
  wSai.Componentes = "<Comp><xNome>FRETE PESO</xNome><vComp>100.00</vComp></Comp>"
                     "<Comp><xNome>Pedágio</xNome><vComp>20.00</vComp></Comp>";
  wSai.NFes = {NFeChave(1)};
  wSai.Carga = "<infQ><cUnid>02</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>2.0000</qCarga></infQ>";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TXMLImportCTe* i = Importa(1, {Documento(wEnt), Documento(wSai)});
    ASSERT_NE(i, nullptr);
    const auto m = Mensagens(i);
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1) << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1) << wRun;
    if (wRun == 2) { EXPECT_TRUE(Tem(m, "já está lançado na empresa 1")) << wRun; }
    ConfereLivros();
  }
  // Entry: nature 2353000, value and ICMS of the document, D100 with the freight indicator.
  EXPECT_EQ(Texto("select i.BDCODNAT from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = 1"), "2353000");
  EXPECT_EQ(Texto("select i.BDVLRCONTAB from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = 1"), "150");
  EXPECT_EQ(Texto("select h.BDCHAVENFE from OKA_EMP_TMOVENT h where h.BDCODEMP = 1"), ChaveCTe(cTransp, 10));
  EXPECT_EQ(Conta("OKA_EMP_TD100ENT where BDCODEMP = 1"), 1);
  // Exit: D100, one D130 (net freight 100, toll 20, other 30), one D160 and one D162 with the totals.
  EXPECT_EQ(Conta("OKA_EMP_TD100SAI where BDCODEMP = 1"), 1);
  EXPECT_EQ(Texto("select BDVLRLIQFRETE || '|' || BDVLRPEDAGIO || '|' || BDVLROUTVAL from OKA_EMP_TD130COMPCON "
                  "where BDCODEMP = 1"),
            "100.0000|20.0000|30.0000");
  EXPECT_EQ(Conta("OKA_EMP_TD160CARGATRANS where BDCODEMP = 1"), 1);
  EXPECT_EQ(Texto("select cast(BDPESOBRUTO as integer) from OKA_EMP_TD162DOCFIS where BDCODEMP = 1"), "2000");
  // Another company: the same exit is foreign to it, the entry too.
  TXMLImportCTe* o = Importa(2, {Documento(wSai)});
  EXPECT_TRUE(Tem(Mensagens(o), "foi ignorado, pois não é referente a empresa 2"));
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 0);
  ConfereLivros();
}

// New exits of a later run take keys of the server in the review's key step, past those of the first
// run, with their D100/D130 rows under them; across a packet flush too, and for another company.
TEST_F(XMLImportCTe, NewExitsOfEachRunTakeTheirOwnKeysWithTheirRegisters) {
  auto wSaida = [](const std::string& prEmit, int prNumero, const std::string& prValor) {
    TCTe c;
    c.Emit = prEmit;
    c.Dest = cCliente;
    c.Rem = cTransp;
    c.Numero = prNumero;
    c.Toma = 0;
    c.CFOP = "5353";
    c.Valor = prValor;
    c.Componentes = "<Comp><xNome>FRETE PESO</xNome><vComp>" + prValor + "</vComp></Comp>";
    c.ICMS = "<ICMS00><CST>00</CST><vBC>" + prValor + "</vBC><pICMS>12.00</pICMS><vICMS>1.00</vICMS></ICMS00>";
    return Documento(c);
  };
  struct TRodada {
    int Empresa;
    std::vector<std::pair<int, std::string>> Saidas;  // number, value
    int Pacote;
    int EsperadasEmp1, EsperadasEmp2;
  };
  const TRodada cRodadas[] = {
      {1, {{30, "10.00"}, {31, "11.00"}}, 0, 2, 0},
      {1, {{32, "12.00"}, {33, "13.00"}, {34, "14.00"}}, 1, 5, 0},  // flushed after each exit
      {2, {{40, "20.00"}, {41, "21.00"}}, 0, 5, 2},
      {2, {{42, "22.00"}}, 0, 5, 3},
  };
  for (const auto& r : cRodadas) {
    std::vector<std::string> wTextos;
    for (const auto& [n, v] : r.Saidas) wTextos.push_back(wSaida(r.Empresa == 1 ? cEmpresa : cOutra, n, v));
    TXMLImportCTe* i = Importa(r.Empresa, wTextos, r.Pacote);
    ASSERT_NE(i, nullptr);
    EXPECT_FALSE(Tem(Mensagens(i), "Falha")) << r.Saidas.front().first;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), r.EsperadasEmp1) << r.Saidas.front().first;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), r.EsperadasEmp2) << r.Saidas.front().first;
    ConfereLivros();
  }
  // Each stored exit keeps its own document: its number, value, D100 and net freight under its key.
  for (int e : {1, 2}) {
    const auto l = FBanco.Conexao().ConsultaSQL(
        "select h.BDCHAVE, h.BDNUMDOCINI, i.BDVLRCONTAB, (select count(*) from OKA_EMP_TD100SAI d where d.BDCODEMP = "
        "h.BDCODEMP and d.BDCHAVE = h.BDCHAVE), (select max(c.BDVLRLIQFRETE) from OKA_EMP_TD130COMPCON c where "
        "c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSAIITENS i on "
        "i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE where h.BDCODEMP = " + std::to_string(e) +
        " order by h.BDNUMDOCINI");
    for (const auto& w : l) {
      const int n = w[1].AsInteger();
      const double v = (e == 1 ? 10 : 20) + (n - (e == 1 ? 30 : 40));
      EXPECT_DOUBLE_EQ(w[2].AsFloatDef(), v) << e << " " << n;
      EXPECT_EQ(w[3].AsInteger(), 1) << e << " " << n;
      EXPECT_DOUBLE_EQ(w[4].AsFloatDef(), v) << e << " " << n;
    }
    EXPECT_EQ(l.size(), e == 1 ? 5u : 3u);
  }
  EXPECT_EQ(Conta("OKA_EMP_TD100SAI"), 8);
}

// A run whose review is closed without confirming leaves its exits staged on the connection the host
// keeps; the next run of the importer stores exactly its own documents with their own D100/D130 rows
// (the staged rows of the abandoned run neither add onto them nor get stored), for another company too.
TEST_F(XMLImportCTe, ARunAbandonedBeforeItsReviewLeavesNothingToTheNextRun) {
  auto wSaida = [](const std::string& prEmit, int prNumero, const std::string& prValor) {
    TCTe c = SaidaEmitida(prEmit, prNumero);
    c.Valor = prValor;
    c.Componentes = "<Comp><xNome>FRETE PESO</xNome><vComp>" + prValor + "</vComp></Comp>";
    c.ICMS = "<ICMS00><CST>00</CST><vBC>" + prValor + "</vBC><pICMS>12.00</pICMS><vICMS>1.00</vICMS></ICMS00>";
    return Documento(c);
  };
  struct TRodada {
    int Empresa;
    int Numero;
    const char* Valor;
    bool Abandona;
    int EsperadasEmp1, EsperadasEmp2;
  };
  const TRodada cRodadas[] = {
      {1, 50, "150.00", true, 0, 0},
      {1, 51, "150.00", false, 1, 0},
      {1, 52, "70.00", true, 1, 0},
      {1, 53, "80.00", true, 1, 0},
      {1, 54, "90.00", false, 2, 0},
      {2, 60, "25.00", true, 2, 0},
      {2, 61, "35.00", false, 2, 1},
  };
  // The review screen opens and is closed without confirming.
  int wAbertas = 0;
  TPackagesUtil::RegistraTela("TfrImportacaoCTeTreeView", [&](const TPedidoTela&) { ++wAbertas; });
  for (const auto& r : cRodadas) {
    FAbandona = r.Abandona;
    TXMLImportCTe* i = Importa(r.Empresa, {wSaida(r.Empresa == 1 ? cEmpresa : cOutra, r.Numero, r.Valor)});
    ASSERT_NE(i, nullptr);
    EXPECT_FALSE(Tem(Mensagens(i), "Falha")) << r.Numero;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), r.EsperadasEmp1) << r.Numero;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), r.EsperadasEmp2) << r.Numero;
    ConfereLivros();
  }
  FAbandona = false;
  EXPECT_EQ(wAbertas, 4);
  // Only the confirmed documents are stored, each once with its own value and registers.
  const auto l = FBanco.Conexao().ConsultaSQL(
      "select h.BDCODEMP, h.BDNUMDOCINI, i.BDVLRCONTAB, (select count(*) from OKA_EMP_TD100SAI d where d.BDCODEMP = "
      "h.BDCODEMP and d.BDCHAVE = h.BDCHAVE), (select count(*) from OKA_EMP_TD130COMPCON c where c.BDCODEMP = "
      "h.BDCODEMP and c.BDCHAVE = h.BDCHAVE), (select sum(c.BDVLRLIQFRETE) from OKA_EMP_TD130COMPCON c where "
      "c.BDCODEMP = h.BDCODEMP and c.BDCHAVE = h.BDCHAVE) from OKA_EMP_TMOVSAI h join OKA_EMP_TMOVSAIITENS i on "
      "i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE order by h.BDCODEMP, h.BDNUMDOCINI");
  const std::vector<std::tuple<int, int, double>> cEsperados = {{1, 51, 150}, {1, 54, 90}, {2, 61, 35}};
  ASSERT_EQ(l.size(), cEsperados.size());
  for (size_t k = 0; k < l.size(); ++k) {
    const auto& [e, n, v] = cEsperados[k];
    EXPECT_EQ(l[k][0].AsInteger(), e) << k;
    EXPECT_EQ(l[k][1].AsInteger(), n) << k;
    EXPECT_DOUBLE_EQ(l[k][2].AsFloatDef(), v) << n;
    EXPECT_EQ(l[k][3].AsInteger(), 1) << n;
    EXPECT_EQ(l[k][4].AsInteger(), 1) << n;
    EXPECT_DOUBLE_EQ(l[k][5].AsFloatDef(), v) << n;
  }
  EXPECT_EQ(Conta("OKA_EMP_TD100SAI"), 3);
  EXPECT_EQ(Conta("OKA_EMP_TD130COMPCON"), 3);
  // A later run confirmed again stores nothing twice.
  TXMLImportCTe* i = Importa(1, {wSaida(cEmpresa, 54, "90.00")});
  EXPECT_TRUE(Tem(Mensagens(i), "já está lançado na empresa 1"));
  EXPECT_EQ(Conta("OKA_EMP_TD130COMPCON"), 3);
  ConfereLivros();
}

TEST_F(XMLImportCTe, EventsCancelTheRunsAndOnlyCancellationEventsDoSo) {
  TCTe a;
  a.Emit = cEmpresa;
  a.Dest = cCliente;
  a.Numero = 30;
  const std::string k = ChaveCTe(cEmpresa, 30);
  // The event before its CT-e in the same run: the exit is cancelled; a service-disagreement event
  // changes nothing.
  TCTe b = a;
  b.Numero = 31;
  TXMLImportCTe* i = Importa(1, {Evento(k), Documento(a), Documento(b), Evento(ChaveCTe(cEmpresa, 31), "610110")});
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(Texto("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '30'"), "2");
  EXPECT_EQ(Texto("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '31'"), "0");
  EXPECT_TRUE(Tem(Mensagens(i), "não é um cancelamento; nada foi alterado."));
  ConfereLivros();
  // A second run with a new exit and a cancellation of the one stored: both reach the stored rows.
  TCTe c = a;
  c.Numero = 32;
  Importa(1, {Documento(c), Evento(ChaveCTe(cEmpresa, 31))});
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 3);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIITENS where BDCODEMP = 1"), 3);
  EXPECT_EQ(Texto("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '31'"), "2");
  EXPECT_EQ(Texto("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '32'"), "0");
  ConfereLivros();
  // An event of no document of the company is told.
  TXMLImportCTe* n = Importa(2, {Evento(ChaveCTe(cEmpresa, 77))});
  EXPECT_TRUE(Tem(Mensagens(n), "não localizada."));
  ConfereLivros();
}

TEST_F(XMLImportCTe, EachDocumentHasItsIBSCBSRowAndTheItemItsValues) {
  SQL("INSERT INTO OKA_BASE_TCLASSTRIB (BDCCLASSTRIB, BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS) VALUES ('000001', '7', '0')");
  TCTe a;  // an entry with the group, state rate 0.1000 and no reduction
  a.Numero = 50;
  a.ICMS += "</ICMS><IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>150.00</vBC>"
            "<gIBSUF><pIBSUF>0.1000</pIBSUF><vIBSUF>0.15</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun>"
            "<vIBSMun>0.00</vIBSMun></gIBSMun><gCBS><pCBS>0.9000</pCBS><vCBS>1.35</vCBS></gCBS></gIBSCBS></IBSCBS><ICMS>";
  TCTe b;  // an exit without it
  b.Emit = cEmpresa;
  b.Dest = cCliente;
  b.Numero = 51;
  Importa(1, {Documento(a), Documento(b)});
  EXPECT_EQ(Texto("select BDCCLASSTRIB || '|' || BDBASECALCULO || '|' || BDIBS_UF_ALIQ_APLICADA || '|' || "
                  "BDCBS_ALIQ_APLICADA from OKA_EMP_TMOVENT_IBSCBS where BDCODEMP = 1"),
            "7|150.0000|0.1000|0.9000");
  EXPECT_EQ(Texto("select coalesce(cast(BDBASECALCULO as varchar(20)), '0') || '|' || BDORDEM || '|' || BDORDEMLAN "
                  "from OKA_EMP_TMOVSAI_IBSCBS where BDCODEMP = 1"),
            "0.0000|1|1");
  EXPECT_EQ(Texto("select BDIBS_BASE || '|' || BDIBS_ALIQ_UF || '|' || BDIBS_VALOR from OKA_EMP_TMOVENTITENS "
                  "where BDCODEMP = 1"),
            "150.0000|0.1000|0.1500");
  ConfereLivros();
}

TEST_F(XMLImportCTe, TheSideFollowsTheCompanysRoleAndItsOptions) {
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO) VALUES (5, 'Plano')");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 5 WHERE BDCODEMP = 1");
  struct TCaso {
    const char* Nome;
    std::string Emit, Rem, Dest;
    const char* CFOP;
    const char* SoTomador;   // BDENTNAOIMPCTETOM
    const char* ImportaSai;  // BDIMPORTARCTESAI
    const char* Tabela;      // where the document goes ("" none)
    const char* Participante;  // CNPJ of the header's participant
    const char* SituacaoEmitente;  // "situation|issuer flag"
    const char* Mensagem;
  };
  const std::vector<TCaso> wCasos = {
      {"annulment issued by the company", cEmpresa, cTransp, cCliente, "2206", "FALSE", "FALSE", "OKA_EMP_TMOVENT",
       cCliente, "0|1", ""},
      {"issued by and addressed to it", cEmpresa, cTransp, cEmpresa, "5353", "FALSE", "FALSE", "OKA_EMP_TMOVSAI", cEmpresa,
       "0|0", ""},
      // The recipient took the service (toma 3): the sender books nothing, whatever the option.
      {"only the sender, any role", cTransp, cEmpresa, cCliente, "6353", "FALSE", "FALSE", "", "", "",
       "foi ignorado, pois a empresa 1 é remetente da carga, não a tomadora do serviço"},
      {"only the sender, takers only", cTransp, cEmpresa, cCliente, "6353", "TRUE", "FALSE", "", "", "",
       "foi ignorado, pois a empresa 1 é remetente da carga, não a tomadora do serviço"},
      {"the sender that took the service", cTransp, cEmpresa, cCliente, "6353", "FALSE", "FALSE", "OKA_EMP_TMOVENT",
       cTransp, "0|1", ""},
      {"another company's, subcontracted", cTransp, cCliente, cOutra, "6353", "FALSE", "TRUE", "OKA_EMP_TMOVSAI", cOutra,
       "8|1", ""},
  };
  int n = 60;
  for (const TCaso& c : wCasos) {
    SQL(std::string("UPDATE OKA_BASE_TACOESINCONS SET BDENTNAOIMPCTETOM = '") + c.SoTomador + "'");
    SQL(std::string("UPDATE TEMPRESAS SET BDIMPORTARCTESAI = '") + c.ImportaSai + "' WHERE BDCODEMP = 1");
    TCTe d;
    d.Emit = c.Emit;
    d.Rem = c.Rem;
    d.Dest = c.Dest;
    d.CFOP = c.CFOP;
    d.Numero = ++n;
    if (std::string(c.Nome) == "the sender that took the service") d.Toma = 0;
    TXMLImportCTe* i = Importa(1, {Documento(d)});
    const auto m = Mensagens(i);
    if (*c.Mensagem) { EXPECT_TRUE(Tem(m, c.Mensagem)) << c.Nome; }
    for (const char* t : {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVSAI"}) {
      const std::string w = std::string(t) + " where BDCODEMP = 1 and BDNUMDOCINI = '" + std::to_string(n) + "'";
      EXPECT_EQ(Conta(w), std::string(t) == c.Tabela ? 1 : 0) << c.Nome << " " << t;
      if (std::string(t) != c.Tabela) continue;
      EXPECT_EQ(Texto("select p.BDNOMETER from " + std::string(t) + " h join TTERCEIRO p on p.BDCODTER = h.BDCODTER "
                      "where h.BDCODEMP = 1 and h.BDNUMDOCINI = '" + std::to_string(n) + "'"),
                std::string("Parte ") + c.Participante)
          << c.Nome;
      EXPECT_EQ(Texto("select BDCODSITNF || '|' || BDEMITENTE from " + w), c.SituacaoEmitente) << c.Nome;
    }
    ConfereLivros();
  }
}

TEST_F(XMLImportCTe, ACancelledDocumentIsZeroedWithTheOption) {
  SQL("INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
  TCTe a;
  a.Numero = 70;
  a.Status = "101";
  TCTe b = a;
  b.Emit = cEmpresa;
  b.Dest = cCliente;
  b.Numero = 71;
  Importa(1, {Documento(a), Documento(b)});
  EXPECT_EQ(Texto("select h.BDCODSITNF || '|' || h.BDVALORNOTA || '|' || i.BDVLRCONTAB from OKA_EMP_TMOVENT h join "
                  "OKA_EMP_TMOVENTITENS i on (i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) where h.BDCODEMP = 1"),
            "2|0.0000|0.0000");
  EXPECT_EQ(Texto("select h.BDCODSITNF || '|' || h.BDVALORNOTA || '|' || i.BDVLRCONTAB from OKA_EMP_TMOVSAI h join "
                  "OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) where h.BDCODEMP = 1"),
            "2|0.0000|0.0000");
  ConfereLivros();
}

TEST_F(XMLImportCTe, ACancellationReachesFlushedExitsAndNotAnotherCompanysStoredOnes) {
  // Company 2 stored an exit under the key the event names.
  TCTe o;
  o.Emit = cOutra;
  o.Dest = cCliente;
  o.Numero = 80;
  Importa(2, {Documento(o)});
  ASSERT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 1);
  // Company 1: its CT-e, then four more, a packet of two: the first is flushed long before its event.
  std::vector<std::string> wTextos;
  for (int n = 81; n <= 85; ++n) {
    TCTe c;
    c.Emit = cEmpresa;
    c.Dest = cCliente;
    c.Numero = n;
    wTextos.push_back(Documento(c));
  }
  wTextos.push_back(Evento(ChaveCTe(cEmpresa, 81)));
  wTextos.push_back(Evento(ChaveCTe(cOutra, 80)));
  TXMLImportCTe* i = Importa(1, wTextos, 2);
  EXPECT_EQ(Texto("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDNUMDOCINI = '81'"), "2");
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCODSITNF = 0"), 4);
  EXPECT_EQ(Texto("select BDCODSITNF from OKA_EMP_TMOVSAI where BDCODEMP = 2"), "0");
  EXPECT_TRUE(Tem(Mensagens(i), "não localizada."));
  ConfereLivros();
}

TEST_F(XMLImportCTe, VoidedRangesNeedTheScreensParticipantAndNature) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Tomador', '12.345.678/0004-38', "
      "3550308)");
  auto Inut = [](const std::string& prId, int prIni) {
    return "<?xml version=\"1.0\"?><procInutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><inutCTe><infInut Id=\"ID" +
           prId + "\"><tpAmb>1</tpAmb><mod>57</mod><serie>1</serie><nCTIni>" + std::to_string(prIni) + "</nCTIni><nCTFin>" +
           std::to_string(prIni + 4) + "</nCTFin><xJust>Falha de numeração</xJust></infInut></inutCTe></procInutCTe>";
  };
  const std::string w41 = "3524112223330001815700100000009000000009512";  // 43 digits: no key
  TXMLImportCTe* i = Importa(1, {Inut(w41, 90)});
  EXPECT_TRUE(Tem(Mensagens(i), "Nota inutilizada 90 não importada! É necessário preencher os campos CFOP e participante"));
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI"), 0);
  i = Importa(1, {Inut(w41, 90)}, 0, 45, 5353000);
  EXPECT_FALSE(Tem(Mensagens(i), "Nota inutilizada"));

  EXPECT_EQ(Texto("select BDCODSITNF || '|' || BDNUMDOCINI || '|' || BDNUMDOCFIM || '|' || coalesce(BDCHAVENFE, '-') "
                  "from OKA_EMP_TMOVSAI where BDCODEMP = 1"),
            "5|90|94|-");
  ConfereLivros();
}

TEST_F(XMLImportCTe, ASimplifiedCTeHasAD130RowPerDetWithItsOwnComponentsAndTwoNFeHaveNoTotals) {
  TCTe s;
  s.Emit = cEmpresa;
  s.Dest = cCliente;
  s.Numero = 95;
  std::string t = Documento(s);
  // Simplified: the value is in total and each det has its own components.
  const std::string wDets =
      "<det><cMunIni>3550308</cMunIni><cMunFim>3509502</cMunFim><vPrest>60.00</vPrest><vRec>60.00</vRec>"
      "<Comp><xNome>PEDAGIO</xNome><vComp>5.00</vComp></Comp></det>"
      "<det><cMunIni>3509502</cMunIni><cMunFim>3550308</cMunFim><vPrest>90.00</vPrest><vRec>90.00</vRec>"
      "<Comp><xNome>SEC/CAT</xNome><vComp>7.00</vComp></Comp><Comp><xNome>Outros</xNome><vComp>3.00</vComp></Comp></det>"
      "<total><vTPrest>150.00</vTPrest><vTRec>150.00</vTRec></total>";
  t.replace(t.find("<vPrest>"), t.find("</vPrest>") + 9 - t.find("<vPrest>"), wDets);
  TCTe d;  // two NF-e carried: two D162 rows, no cargo totals
  d.Emit = cEmpresa;
  d.Dest = cCliente;
  d.Numero = 96;
  d.NFes = {NFeChave(7), NFeChave(8)};
  d.Carga = "<infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>500.0000</qCarga></infQ>";
  Importa(1, {t, Documento(d)});
  EXPECT_EQ(Texto("select list(BDORDEM || ':' || BDVLRTOTALFRETE || ':' || BDVLRPEDAGIO || ':' || BDVLRSECCAT || ':' || "
                  "BDVLROUTVAL, ' ') from (select d.* from OKA_EMP_TD130COMPCON d join OKA_EMP_TMOVSAI h on "
                  "(h.BDCODEMP = d.BDCODEMP and h.BDCHAVE = d.BDCHAVE) where h.BDNUMDOCINI = '95' order by d.BDORDEM)"),
            "1:60.0000:5.0000:0.0000:0.0000 2:90.0000:0.0000:7.0000:3.0000");
  EXPECT_EQ(Texto("select count(*) || '|' || coalesce(sum(d.BDPESOBRUTO), 0) from OKA_EMP_TD162DOCFIS d join "
                  "OKA_EMP_TMOVSAI h on (h.BDCODEMP = d.BDCODEMP and h.BDCHAVE = d.BDCHAVE) where h.BDNUMDOCINI = '96'"),
            "2|0.0000");
  ConfereLivros();
}

TEST_F(XMLImportCTe, TicketsOfTheCompanyAreExitsAndASubstitutionCancelsTheSubstitutedOne) {
  SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (63, '63')");
  const std::string wSubstituido = ChaveCTe(cEmpresa, 100, "63");
  TXMLImportCTe* i = Importa(1, {BPe(cEmpresa, 101, "2"), BPe(cTransp, 102), BPe(cEmpresa, 103, "1", "3", wSubstituido),
                                 BPe(cEmpresa, 104)},
                             0, 0, 5357000);
  const auto m = Mensagens(i);
  EXPECT_TRUE(Tem(m, ": a identificação do ambiente do BP-e (2) é diferente do tipo 1 - produção"));
  EXPECT_TRUE(Tem(m, "O BP-e '" + ChaveCTe(cTransp, 102, "63") + "' foi ignorado, pois não é referente a empresa 1"));
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 2);
  EXPECT_EQ(Texto("select BDCODSITNF || '|' || BDCHAVENFE from OKA_EMP_TMOVSAI where BDNUMDOCINI = '103'"),
            "2|" + wSubstituido);
  EXPECT_EQ(Texto("select h.BDCHAVENFE || '|' || i.BDCODNAT || '|' || i.BDVLRCONTAB from OKA_EMP_TMOVSAI h join "
                  "OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = h.BDCODEMP and i.BDCHAVE = h.BDCHAVE) where h.BDNUMDOCINI = '104'"),
            ChaveCTe(cEmpresa, 104, "63") + "|5357000|40.0000");
  EXPECT_EQ(i->ImportacaoItemSaida->GetVlrPedagio(), Currency::Parse("12.50"));
  EXPECT_EQ(Conta("OKA_EMP_TD100SAI where BDCODEMP = 1"), 2);
  ConfereLivros();
}

TEST_F(XMLImportCTe, TheAnticipationOfAnEntryFollowsTheCompanysOptionAndTheNature) {
  SQL("UPDATE TUF SET BDALIQINT = 18");
  SQL("UPDATE TEMPRESAS SET BDCALCANTICMS = 'TRUE' WHERE BDCODEMP = 1");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDANTICMS) VALUES (2353000, 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDANTICMS) VALUES (2352000, 'FALSE')");
  // A carrier of another state: its rate is the interstate one.
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP) VALUES (1, 202401)");
  SQL("DELETE FROM TUF_ALIQEXT");
  SQL("INSERT INTO TUF_ALIQEXT (BDCODUF, BDCODUFDEST, BDALIQ_ORIGEM) SELECT O.BDCODUF, D.BDCODUF, 12 FROM TUF O, TUF D "
      "WHERE O.BDCODUF <> D.BDCODUF");
  struct TCaso {
    const char* Opcao;  // BDANTECIPICMSCT
    const char* CFOP;
    int Interna, PR;  // rows written
  };
  int n = 110;
  for (const TCaso& c : std::vector<TCaso>{{"2", "6353", 0, 0}, {"1", "6353", 1, 0}, {"0", "6353", 0, 1},
                                           {"1", "6352", 0, 0}, {"0", "6352", 0, 0}}) {
    SQL(std::string("UPDATE TEMPRESAS SET BDANTECIPICMSCT = ") + c.Opcao + " WHERE BDCODEMP = 1");
    TCTe d;
    d.Numero = ++n;
    d.CFOP = c.CFOP;
    d.UFEmit = "RJ";
    Importa(1, {Documento(d)});
    const std::string w = " a join OKA_EMP_TMOVENT h on (h.BDCODEMP = a.BDCODEMP and h.BDCHAVE = a.BDCHAVE) where "
                          "h.BDNUMDOCINI = '" + std::to_string(n) + "'";
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTANTIMP" + w), c.Interna) << c.Opcao << " " << c.CFOP;
    EXPECT_EQ(Conta("OKA_EMP_TMOVENTANTPR" + w), c.PR) << c.Opcao << " " << c.CFOP;
    ConfereLivros();
  }
}

TEST_F(XMLImportCTe, ACompanyWithoutSpedKeepsTheSintegraTransportDataInstead) {
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 0 WHERE BDCODEMP = 1");
  TCTe a;
  a.Emit = cEmpresa;
  a.Dest = cCliente;
  a.Rem = cTransp;
  a.Numero = 120;
  a.Toma = 0;
  a.Componentes = "<Comp><xNome>Pedágio</xNome><vComp>8.00</vComp></Comp>";
  a.NFes = {NFeChave(3)};
  Importa(1, {Documento(a)});
  EXPECT_EQ(Texto("select BDCIFFOB || '|' || BDVLRPEDAGIO from OKA_EMP_TMOVSAICTR where BDCODEMP = 1"), "0|8.0000");
  EXPECT_EQ(Texto("select BDCHAVENFE from OKA_EMP_TMOVSAICARTR where BDCODEMP = 1"), NFeChave(3));
  EXPECT_EQ(Conta("OKA_EMP_TD160CARGATRANS"), 0);
  EXPECT_EQ(Conta("OKA_EMP_TD130COMPCON"), 0);
  ConfereLivros();
}

TEST_F(XMLImportCTe, ABadFileLeavesNothingAndTheLoopGoesOn) {
  TCTe a;
  a.Numero = 40;
  std::string wTruncado = Documento(a);
  wTruncado = wTruncado.substr(0, wTruncado.size() / 2);
  TCTe b;
  b.Numero = 41;
  b.Data = "2024-13-45";  // raises while the document is read
  TCTe c;
  c.Numero = 42;
  // An event file that also holds its CT-e is an event (nothing is imported from it).
  TCTe e;
  e.Numero = 43;
  std::string wEvento = Evento(ChaveCTe(cTransp, 43), "610110");
  const std::string wCTe = Documento(e);
  wEvento.insert(wEvento.find("</procEventoCTe>"), wCTe.substr(wCTe.find("<CTe>"), wCTe.find("</CTe>") + 6 - wCTe.find("<CTe>")));
  TXMLImportCTe* i = Importa(1, {wTruncado, Documento(b), "<?xml version=\"1.0\"?><outra/>", wEvento, Documento(c)});
  const auto m = Mensagens(i);
  EXPECT_TRUE(Tem(m, "não pode ser importado pois está num formato fora do padrão!"));
  EXPECT_TRUE(Tem(m, ": não possui a tag <infBPe>"));
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1);
  EXPECT_EQ(Texto("select BDNUMDOCINI from OKA_EMP_TMOVENT where BDCODEMP = 1"), "42");
  ConfereLivros();
}

// Rows of a query as "a|b|c" texts.
std::vector<std::string> LinhasCTe(TConexaoBanco& c, const std::string& prSQL) {
  std::vector<std::string> r;
  for (const auto& l : c.ConsultaSQL(prSQL)) {
    std::string w;
    for (size_t k = 0; k < l.size(); ++k) w += (k ? "|" : "") + (l[k].IsNull() ? std::string("-") : l[k].AsString());
    r.push_back(w);
  }
  return r;
}

// The INSS withheld of a CT-e (infTribFed) becomes the deduction row of its entry or exit, with the
// header's base; the exits' through the session across a flush after every exit; a second run adds
// none and another company keeps its own.
TEST_F(XMLImportCTe, TheWithheldINSSIsTheDeductionOfTheEntryOrExitOnce) {
  TCTe wEnt;
  wEnt.Numero = 50;
  wEnt.INSS = "16.50";
  auto wSaida = [](const std::string& prEmit, int prNumero, const char* prINSS) {
    TCTe c = SaidaEmitida(prEmit, prNumero);
    c.INSS = prINSS;
    return Documento(c);
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Documento(wEnt), wSaida(cEmpresa, 51, "5.00"), wSaida(cEmpresa, 52, ""), wSaida(cEmpresa, 53, "0.00")},
            1);
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 3) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAIDED_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  Importa(2, {wSaida(cOutra, 51, "7.00")});
  ConfereLivros();
  auto& c = FBanco.Conexao();
  EXPECT_EQ(LinhasCTe(c, "select h.BDCODEMP, h.BDNUMDOCINI, cast(d.BDRETINSS as numeric(15, 2)), cast(d.BDVLRBASEINSS "
                         "as numeric(15, 2)) from OKA_EMP_TMOVENTDED d join OKA_EMP_TMOVENT h on h.BDCODEMP = d.BDCODEMP "
                         "and h.BDCHAVE = d.BDCHAVE order by 1, 2"),
            (std::vector<std::string>{"1|50|16,5|150"}));
  EXPECT_EQ(LinhasCTe(c, "select h.BDCODEMP, h.BDNUMDOCINI, cast(d.BDRETINSS as numeric(15, 2)), cast(d.BDVLRBASEINSS "
                         "as numeric(15, 2)) from OKA_EMP_TMOVSAIDED d join OKA_EMP_TMOVSAI h on h.BDCODEMP = d.BDCODEMP "
                         "and h.BDCHAVE = d.BDCHAVE order by 1, 2"),
            (std::vector<std::string>{"1|51|5|150", "2|51|7|150"}));
}

// With the company's automatic installments the plan's installments follow the document's value on
// entries and on the session's exits; a cancelled entry gets none, a second run adds none and a
// company without the option gets none.
TEST_F(XMLImportCTe, AutomaticInstallmentsOfTheCompanysPlan) {
  SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDCODIGOPLA = 3 WHERE BDCODEMP = 1");
  SQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (3, '2x', 2, 30)");
  TCTe wEnt;
  wEnt.Numero = 60;
  TCTe wCanc = wEnt;
  wCanc.Numero = 61;
  wCanc.Status = "101";
  TCTe wSai = SaidaEmitida(cEmpresa, 62);
  wSai.Valor = "99.99";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Documento(wEnt), Documento(wCanc), Documento(wSai)});
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAIPAR_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  TCTe wOutra = wSai;
  wOutra.Emit = cOutra;
  Importa(2, {Documento(wOutra)});
  ConfereLivros();
  auto& c = FBanco.Conexao();
  auto Parcelas = [&](const char* prCab, const char* prPar) {
    return LinhasCTe(c, std::string("select h.BDCODEMP, h.BDNUMDOCINI, p.BDORDEMPAR, cast(p.BDVALORPAR as numeric(15, 2)) "
                                    "from ") + prPar + " p join " + prCab + " h on h.BDCODEMP = p.BDCODEMP and "
                                    "h.BDCHAVE = p.BDCHAVE order by 1, 2, 3");
  };
  EXPECT_EQ(Parcelas("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTPAR"), (std::vector<std::string>{"1|60|1|75", "1|60|2|75"}));
  EXPECT_EQ(Parcelas("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIPAR"), (std::vector<std::string>{"1|62|1|49,99", "1|62|2|50"}));
}

// A company of the state plan: its action writes the observation and the adjustment of each CT-e's
// item line, D195/D197 below the entry and, through the session across a flush, below the exits;
// a second run adds nothing, another company without the plan gets none.
TEST_F(XMLImportCTe, TheStatePlanWritesTheD195AndD197OfEntriesAndExits) {
  SQL("INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (901, 'Observação', 0)");
  SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU) VALUES (501, 'SP10090718', 'Ajuste')");
  // A plan with one action: the registered observation 901 for company 1; the plan's own for company 2
  // (below); the adjustment 501.
  teste::PlanoEstadualSPTeste(FDono.get(), FBanco.Conexao(), 1, 901);
  TCTe wEnt;
  wEnt.Numero = 70;
  auto wSaida = [](const std::string& prEmit, int prNumero) { return Documento(SaidaEmitida(prEmit, prNumero)); };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Documento(wEnt), wSaida(cEmpresa, 71), wSaida(cEmpresa, 72)}, 1);
    EXPECT_EQ(Conta("TMP_OKA_EMP_TD195SAI_TEMP"), 0) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TD197SAI_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  Importa(2, {wSaida(cOutra, 71)});
  ConfereLivros();
  // An action that generates its own observation: at the confirmation the observation of the line's
  // CFOP reaches the registry once and the D195 of the entry and of the exit (through the session,
  // across a flush) name it by its registry code; a second run reuses it.
  teste::PlanoEstadualSPTeste(FDono.get(), FBanco.Conexao(), 2);
  TCTe wEnt2;
  wEnt2.Dest = cOutra;
  wEnt2.Numero = 74;
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TXMLImportCTe* i = Importa(2, {Documento(wEnt2), wSaida(cOutra, 73)}, 1);
    EXPECT_FALSE(Tem(Mensagens(i), "o D195/D197 do documento não foi lançado")) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TD195SAI_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 2"), 2);
  auto& c = FBanco.Conexao();
  auto Geradas = [&](const char* prCab, const char* prObs) {
    return LinhasCTe(c, std::string("select h.BDCODEMP, h.BDNUMDOCINI, r.BDCODEXP, r.BDNOMEOBS from ") + prObs +
                            " o join " + prCab + " h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE join "
                            "OKA_BASE_TOBSERVACAO r on r.BDCODOBS = o.BDCODOBS where o.BDCODEMP = 2 order by 1, 2");
  };
  EXPECT_EQ(Geradas("OKA_EMP_TMOVENT", "OKA_EMP_TD195ENT"),
            (std::vector<std::string>{"2|74|CT2353|Observação para CFOP 2353"}));
  EXPECT_EQ(Geradas("OKA_EMP_TMOVSAI", "OKA_EMP_TD195SAI"),
            (std::vector<std::string>{"2|73|CT5353|Observação para CFOP 5353"}));
  EXPECT_EQ(LinhasCTe(c, "select BDCODEXP, count(*) from OKA_BASE_TOBSERVACAO where BDCODEXP starting with 'CT' "
                         "group by 1 order by 1"),
            (std::vector<std::string>{"CT2353|1", "CT5353|1"}));
  // A registered observation whose code equals the run's first provisional one keeps its code on
  // the exit while the entry's generated one takes its registry code.
  SQL("UPDATE OR INSERT INTO OKA_BASE_TOBSERVACAO (BDCODOBS, BDNOMEOBS, BDTIPOOBS) VALUES (1, 'Registrada', 0) "
      "MATCHING (BDCODOBS)");
  teste::PlanoEstadualSPTeste(FDono.get(), FBanco.Conexao(), 2, 0, 1);
  TCTe wEnt3 = wEnt2;
  wEnt3.Numero = 75;
  Importa(2, {Documento(wEnt3), wSaida(cOutra, 76)}, 1);
  ConfereLivros();
  auto Codigos = [&](const char* prCab, const char* prObs, int prNumero) {
    return LinhasCTe(c, std::string("select o.BDCODOBS from ") + prObs + " o join " + prCab +
                            " h on h.BDCODEMP = o.BDCODEMP and h.BDCHAVE = o.BDCHAVE where o.BDCODEMP = 2 and "
                            "h.BDNUMDOCINI = '" + std::to_string(prNumero) + "'");
  };
  EXPECT_EQ(Codigos("OKA_EMP_TMOVSAI", "OKA_EMP_TD195SAI", 76), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Codigos("OKA_EMP_TMOVENT", "OKA_EMP_TD195ENT", 75),
            (std::vector<std::string>{c.ValorSQL("select BDCODOBS from OKA_BASE_TOBSERVACAO where BDCODEXP = 'CT2353'")
                                          .AsStringDef()}));
  auto Linhas = [&](const char* prCab, const char* prObs, const char* prAju) {
    return LinhasCTe(c, std::string("select h.BDCODEMP, h.BDNUMDOCINI, o.BDCODOBS, j.BDCODAJU, cast(j.BDVLRICMS as "
                                    "numeric(15, 2)) from ") + prObs + " o join " + prCab + " h on h.BDCODEMP = o.BDCODEMP "
                                    "and h.BDCHAVE = o.BDCHAVE left join " + prAju + " j on j.BDCODEMP = o.BDCODEMP and "
                                    "j.BDCHAVE = o.BDCHAVE and j.BDORDEMOBS = o.BDORDEMOBS order by 1, 2");
  };
  auto Codigo = [&c](const char* prExp) {
    return c.ValorSQL(std::string("select BDCODOBS from OKA_BASE_TOBSERVACAO where BDCODEXP = '") + prExp + "'")
        .AsStringDef();
  };
  EXPECT_EQ(Linhas("OKA_EMP_TMOVENT", "OKA_EMP_TD195ENT", "OKA_EMP_TD197ENT"),
            (std::vector<std::string>{"1|70|901|501|150", "2|74|" + Codigo("CT2353") + "|501|150",
                                      "2|75|" + Codigo("CT2353") + "|501|150"}));
  EXPECT_EQ(Linhas("OKA_EMP_TMOVSAI", "OKA_EMP_TD195SAI", "OKA_EMP_TD197SAI"),
            (std::vector<std::string>{"1|71|901|501|150", "1|72|901|501|150", "2|73|" + Codigo("CT5353") + "|501|150",
                                      "2|76|1|501|150"}));
}

// A Simples Nacional company: the exits' base rows are written in the session and reach the stored
// exits with them, the entries' with their item lines; once across two runs.
TEST_F(XMLImportCTe, ASimplesNacionalCompanysDocumentsGetTheirBaseRows) {
  SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED, "
                  "BDCODENQFED, BDCOMERCIO, BDSERVICO, BDCODPLANOCONFSN) VALUES (3, 'Simples', '") + cTerceira +
      "', 3550308, 26, 1, 1, 'TRUE', 'TRUE', 1)");
  for (int n : {5353000, 2353000}) {
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
        std::to_string(n / 1000) + "')");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, BDCODBASESN, "
        "BDPREPONDERANTE) VALUES (1, " + std::to_string(n) + ", 1, 3, 1, 'TRUE')");
    SQL("INSERT INTO OKA_BASE_TNATOPCONFSN_TRIB (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
        "BDORDEMTRIB, BDCODIMPOSTO, BDCODTIPOIMPOSTO) VALUES (1, " + std::to_string(n) + ", 1, 3, 1, 4, 2)");
  }
  TCTe wEnt;
  wEnt.Dest = cTerceira;
  wEnt.Numero = 80;
  TCTe wSai = SaidaEmitida(cTerceira, 81);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(3, {Documento(wEnt), Documento(wSai)});
    EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAISN_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  auto& c = FBanco.Conexao();
  EXPECT_EQ(LinhasCTe(c, "select h.BDNUMDOCINI, s.BDORDEM, s.BDCODBASESN, cast(s.BDVLRBASE as numeric(15, 2)) from "
                         "OKA_EMP_TMOVSAISN s join OKA_EMP_TMOVSAI h on h.BDCODEMP = s.BDCODEMP and h.BDCHAVE = s.BDCHAVE "
                         "where s.BDCODEMP = 3"),
            (std::vector<std::string>{"81|1|1|150"}));
  EXPECT_EQ(LinhasCTe(c, "select h.BDNUMDOCINI, s.BDORDEM, s.BDCODBASESN, cast(s.BDVLRBASE as numeric(15, 2)) from "
                         "OKA_EMP_TMOVENTSN s join OKA_EMP_TMOVENT h on h.BDCODEMP = s.BDCODEMP and h.BDCHAVE = s.BDCHAVE "
                         "where s.BDCODEMP = 3"),
            (std::vector<std::string>{"80|1|1|150"}));
}

// With the plan's option an unattended run completes the D162 row of each carried NF-e from the
// portal's page (the exits already flushed to the session); a page asking for a captcha is told and
// its row kept; without the option nothing is fetched; a second run finds the exits stored.
TEST_F(XMLImportCTe, TheCargoOfCarriedNFeIsCompletedFromThePortalsPagesWithThePlansOption) {
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDIMPNFEREFER) VALUES (6, 'Plano', 'TRUE')");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 6 WHERE BDCODEMP = 1");
  const std::filesystem::path wPaginas = FPasta / "paginas";
  std::filesystem::create_directories(wPaginas);
  std::ofstream(wPaginas / (NFeChave(5) + ".txt"))
      << "1|Modelo|55\n1|Data de emissão|01/03/2024\n1|Série|2\n1|Número|555\n5|Valor Total da NFe|1.234,56\n"
         "6|Quantidade|3\n6|Peso Bruto|10,5\n6|Peso Líquido|9,25\n";
  std::ofstream(wPaginas / (NFeChave(6) + ".txt")) << "captcha\n";
  TFontePaginasSalvas wFonte(wPaginas.string());
  auto wSaida = [](const std::string& prEmit, int prNumero, const std::string& prNFe) {
    TCTe c = SaidaEmitida(prEmit, prNumero);
    c.NFes = {prNFe};
    return Documento(c);
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TXMLImportCTe* i =
        Importa(1, {wSaida(cEmpresa, 90, NFeChave(5)), wSaida(cEmpresa, 91, NFeChave(6))}, 1, 0, 0, &wFonte);
    EXPECT_EQ(Tem(Mensagens(i), "Chave " + NFeChave(6) + ": o portal da NF-e pediu captcha"), wRun == 1) << wRun;
    EXPECT_EQ(Conta("TMP_OKA_EMP_TD162DOCFIS_TEMP"), 0) << wRun;
    ConfereLivros();
  }
  Importa(2, {wSaida(cOutra, 90, NFeChave(5))}, 0, 0, 0, &wFonte);
  ConfereLivros();
  auto& c = FBanco.Conexao();
  EXPECT_EQ(LinhasCTe(c, "select h.BDCODEMP, h.BDNUMDOCINI, d.BDSERIE, d.BDNRDOC, d.BDDTDOC, d.BDVLRDOC, d.BDQTDVOL, "
                         "d.BDPESOBRUTO, d.BDPESOLIQ from OKA_EMP_TD162DOCFIS d join OKA_EMP_TMOVSAI h on h.BDCODEMP = "
                         "d.BDCODEMP and h.BDCHAVE = d.BDCHAVE order by 1, 2"),
            (std::vector<std::string>{"1|90|2|555|01/03/2024|1234,56|3|10,5|9,25", "1|91|-|-|-|-|0|0|0",
                                      "2|90|-|-|-|-|0|0|0"}));
}

TEST(XMLImportCTeRegras, CitiesCFOPsFreightIndicatorsAndPhones) {
  struct TCidade {
    const char* Entrada;
    const char* Saida;
  };
  for (const TCidade& c : std::vector<TCidade>{{"Campinas (SP)", "Campinas"}, {"SP - Campinas", "Campinas"},
                                               {"Campinas", "Campinas"}, {"(SP)", ""}})
    EXPECT_EQ(TXMLImportCTe::fTrataNomCid(c.Entrada), c.Saida) << c.Entrada;
  for (const auto& [e, s] : std::vector<std::pair<const char*, const char*>>{
           {"6353", "2353000"}, {"5353", "1353000"}, {"7358", "3353000"}, {"7353", "3353000"}, {"1206", "1206000"}})
    EXPECT_EQ(TXMLImportCTe::CFOPEntrada(e), s) << e;
  struct TFrete {
    int Toma;
    bool Entrada;
    int Dia;  // 30 June or 1 July 2012
    int Indicador;
  };
  for (const TFrete& f : std::vector<TFrete>{{0, true, 30, 1}, {0, true, 1, 0}, {1, false, 1, 2}, {1, true, 1, 1},
                                             {3, false, 1, 1}, {3, false, 30, 2}, {4, true, 1, 2}, {-1, true, 1, -1}}) {
    const TDateTime d = f.Dia == 30 ? EncodeDate(2012, 6, 30) : EncodeDate(2012, 7, 1);
    EXPECT_EQ(TXMLImportCTe::IndicadorFrete(f.Toma, f.Entrada, d), f.Indicador) << f.Toma << " " << f.Dia;
  }
  std::string wDDD, wFone;
  TXMLImportCTe::SetDDDFoneConfig("1234567", wDDD, wFone);
  EXPECT_EQ(wDDD, "12");
  EXPECT_EQ(wFone, "3456-7");
  EXPECT_EQ(TXMLImportCTe::RemoveAcento("Pedágio"), "Pedagio");
}

// The cargo of an exit names its sender and recipient, participants the run adds: after the
// confirmation the D160 row names them by their stored codes (the staged row kept none), in a
// second run too, and the header keeps its participant.
TEST_F(XMLImportCTe, TheCargoOfAnExitNamesItsParticipantsByTheirStoredCodes) {
  TCTe wSai = SaidaEmitida(cEmpresa, 30);
  wSai.NFes = {NFeChave(3)};
  const std::string wDigitos = "REPLACE(REPLACE(REPLACE(t.BDCGCTER, '.', ''), '/', ''), '-', '')";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {Documento(wSai)});
    EXPECT_EQ(Texto("select list((select " + wDigitos + " from TTERCEIRO t where t.BDCODTER = d.BDCODTERREMETENTE) || "
                    "'|' || (select " + wDigitos + " from TTERCEIRO t where t.BDCODTER = d.BDCODTERDESTINATARIO)) "
                    "from OKA_EMP_TD160CARGATRANS d where d.BDCODEMP = 1"),
              std::string(cTransp) + "|" + cCliente)
        << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI h where h.BDCODEMP = 1 and not exists (select 1 from TTERCEIRO t where t.BDCODTER "
                    "= h.BDCODTER)"),
              0)
        << wRun;
    ConfereLivros();
  }
}

// The carrier of a CT-e, new in the run, is registered with the state of its address: of Rio de
// Janeiro although its address names a São Paulo city (the registry kept no state, and the web
// import fell back to the city's). The second run and another company's document find it stored
// with its state; the entry's nature is interstate.
TEST_F(XMLImportCTe, ANewCarrierIsRegisteredWithTheStateOfItsAddress) {
  auto wDoc = [](const std::string& prDest, int prNumero) {
    TCTe c;
    c.Dest = prDest;
    c.Numero = prNumero;
    c.UFEmit = "RJ";
    return Documento(c);
  };
  const std::string wEstados =
      "select list(t.BDCGCTER || ':' || coalesce(u.BDSIGLAUF, '-'), ' ') from TTERCEIRO t left join TUF u on "
      "u.BDCODUF = t.BDCODUF";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {wDoc(cEmpresa, 30)});
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1) << wRun;
    EXPECT_EQ(Texto("select i.BDCODNAT from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = 1"), "2353000") << wRun;
    EXPECT_EQ(Texto(wEstados), "12.345.678/0004-38:RJ") << wRun;
    ConfereLivros();
  }
  Importa(2, {wDoc(cOutra, 31)});
  EXPECT_EQ(Texto("select i.BDCODNAT from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = 2"), "2353000");
  EXPECT_EQ(Texto(wEstados), "12.345.678/0004-38:RJ");
  ConfereLivros();
}

}  // namespace XMLImportCTeTest_
