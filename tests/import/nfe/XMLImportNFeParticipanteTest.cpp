// The NF-e importer's rules on the note's participant and its header complements, from files the
// test writes: which NFC-e consumers are participants, a Brazilian participant known by its foreign
// id, the participant's country and city as the registries keep them, the transfer candidate of a
// note between two companies of the database, and the rows an imported note stores beside its
// header. Runs go through the facade and its unattended confirmation, twice, and for another
// company; ledger and orphan checks after each confirmed scenario.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uTERCEIROMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUfDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/framework/uImportacaoTransferencias.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uOKA_BASE_TCLASSTRIBDBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/CESTMGR.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/uEditData.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace XMLImportNFeParticipanteTest_ {

const char* const cEmpresa = "11222333000181";     // company 1
const char* const cOutra = "44555666000262";       // company 2
const char* const cFornecedor = "12345678000195";  // a supplier (valid check digits)

std::string ChaveDe(const std::string& prEmit, int prNumero, const std::string& prModelo) {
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

// A note; the parties' groups are given whole (tag included), so each case shapes its own.
struct TNotaP {
  std::string Emit = cFornecedor;  // the issuer's CNPJ (for the key)
  std::string EmitGrupo;           // empty: a supplier group of Emit
  std::string DestGrupo;           // empty: the company as recipient
  int Numero = 100;
  std::string Mod = "55";
  std::string TpNF = "1";
  std::string NatOp = "Venda";
  std::string Total = "<vNF>100.00</vNF>";
  std::string Extra;      // more inside "total"
  std::string ProdExtra;  // more inside the item's "prod"
  std::string InfExtra;   // more inside "infNFe", after "total"
};

std::string Parte(const char* prTag, const char* prEnd, const std::string& prDoc, const std::string& prEndereco,
                  const std::string& prIE = "123") {
  return std::string("<") + prTag + ">" + prDoc + "<xNome>Parte " + prTag + "</xNome><" + prEnd + ">" + prEndereco +
         "</" + prEnd + "><IE>" + prIE + "</IE></" + prTag + ">";
}

std::string EnderecoSP(const std::string& prPais = "<cPais>1058</cPais><xPais>BRASIL</xPais>") {
  return "<xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun><UF>SP</UF>"
         "<CEP>01001000</CEP>" + prPais;
}

std::string XMLP(const TNotaP& n) {
  const std::string k = ChaveDe(n.Emit, n.Numero, n.Mod);
  const std::string wEmit =
      n.EmitGrupo.empty() ? Parte("emit", "enderEmit", "<CNPJ>" + n.Emit + "</CNPJ>", EnderecoSP()) : n.EmitGrupo;
  const std::string wDest = n.DestGrupo.empty()
                                ? Parte("dest", "enderDest", std::string("<CNPJ>") + cEmpresa + "</CNPJ>", EnderecoSP())
                                : n.DestGrupo;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>" + n.NatOp + "</natOp><mod>" + n.Mod +
         "</mod><serie>1</serie><nNF>" + std::to_string(n.Numero) +
         "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi><tpNF>" + n.TpNF +
         "</tpNF><idDest>1</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" + wEmit + wDest +
         "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>Produto</xProd><CFOP>5102</CFOP><vProd>100.00</vProd>" + n.ProdExtra +
         "</prod></det><total><ICMSTot>" + n.Total + "</ICMSTot>" + n.Extra + "</total>" + n.InfExtra + "</infNFe></NFe><protNFe><infProt><chNFe>" + k +
         "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// A note issued by prEmit to prDest (both companies, both in SP), number prNumero.
std::string NotaEntreEmpresas(const std::string& prEmit, const std::string& prDest, int prNumero) {
  TNotaP t;
  t.Emit = prEmit;
  t.Numero = prNumero;
  t.EmitGrupo = Parte("emit", "enderEmit", "<CNPJ>" + prEmit + "</CNPJ>", EnderecoSP());
  t.DestGrupo = Parte("dest", "enderDest", "<CNPJ>" + prDest + "</CNPJ>", EnderecoSP());
  return XMLP(t);
}

class XMLImportNFeParticipante : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta;
  int FArquivo = 0;
  std::unique_ptr<TImportacaoPadraoYK> FFachada;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(FBanco.Conexao().ValorSQL("select count(*) from " + s).AsInt64Def()); }
  std::string Texto(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsStringDef(); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfepartXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    // The registry keeps São Paulo under its own code, not under the national one the notes carry.
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (77, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS) VALUES (249, 'ESTADOS UNIDOS')");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (1, 'Empresa', '") +
        cEmpresa + "', 77, 26)");
    SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES (2, 'Outra', '") +
        cOutra + "', 77, 26)");
    for (const char* m : {"(55, '55')", "(65, '65')"})
      SQL(std::string("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES ") + m);
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("p" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // An importer of the company for March 2024 run over the texts, nothing confirmed.
  TXMLImportNFe* Le(const std::vector<std::string>& prTextos, TTipoDocumentoXML prModelo = tdNFe,
                    TTipoImportacaoAutomatica prTipo = tiaNenhum, int prEmp = 1,
                    TImportacaoTransferencias* prTransferencias = nullptr) {
    auto* i = new TXMLImportNFe(FDono.get());
    i->SetImportacaoTransferencias(prTransferencias);
    i->SetEmpresa(prEmp);
    i->FEditDataIni->SetData(EncodeDate(2024, 3, 1));
    i->FEditDataFin->SetData(EncodeDate(2024, 3, 31));
    i->SetModelo(prModelo);
    i->setTipoImportacaoAutomatica(prTipo);
    std::vector<TArquivoXMLImportacao> l;
    for (const auto& t : prTextos) l.push_back({Arquivo(t), 0, nullptr});
    i->SetListaArquivos(l);
    i->IniciaProcesso();
    return i;
  }

  // One unattended run of the facade for the company, confirmed by the review utility.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos, TTipoDocumentoXML prModelo = tdNFe) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), prModelo);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  static std::vector<std::string> Mensagens(TXMLImportNFe* i) {
    std::vector<std::string> r;
    for (const auto& it : i->GetInconsistenciasKVT()->Itens()) r.push_back(it.FMensagem);
    return r;
  }

  // The staged participant of the document ("" when none): "country|city|state registration".
  static std::string Participante(TXMLImportNFe* i, const std::string& prDoc) {
    TDAOFactory* t = i->TerceiroDAO;
    const std::string wDoc = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(prDoc);
    for (t->First(); !t->Eof(); t->Next())
      if (t->FN("BDCGCTER").AsString() == wDoc)
        return t->FN("BDCODPAIS").AsString() + "|" + t->FN("BDCODCID").AsString() + "|" + t->FN("BDIETER").AsString();
    return "";
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(XMLImportNFeParticipante, CheckDigitsOfCnpjAndCpf) {
  struct {
    const char* Texto;
    bool Valido;
  } const cCasos[] = {{"11222333000181", true},  {"12345678000195", true}, {"12345678000190", false},
                      {"12345678909", true},     {"12345678900", false},   {"11111111111", false},
                      {"00000000000000", false}, {"1234567890", false},    {"123.456.789-09", false},
                      {"", false}};
  for (const auto& c : cCasos) EXPECT_EQ(TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(c.Texto), c.Valido) << c.Texto;
}

TEST_F(XMLImportNFeParticipante, ConsumersOfAnNFCeWithAndWithoutTheParameter) {
  // An NFC-e the company issued to a consumer (CPF 123.456.789-09), shaped by each case.
  struct TCaso {
    const char* Nome;
    std::string Dest;
    bool ParticipanteSemParametro;
    bool ParticipanteComParametro;
  };
  const std::string wCPF = "<CPF>12345678909</CPF>";
  const TCaso cCasos[] = {
      {"whole", Parte("dest", "enderDest", wCPF, EnderecoSP()), true, true},
      {"no city code", Parte("dest", "enderDest", wCPF, "<xLgr>Rua A</xLgr><xMun>São Paulo</xMun><UF>SP</UF>"), true, false},
      {"no address", "<dest>" + wCPF + "<xNome>Consumidor</xNome></dest>", false, false},
      {"no name", "<dest>" + wCPF + "<xNome></xNome><enderDest>" + EnderecoSP() + "</enderDest></dest>", false, false},
  };
  for (const bool wParametro : {false, true}) {
    SQL("DELETE FROM TPARGER");
    SQL(std::string("INSERT INTO TPARGER (BDCODIGO, BDIMPORTANFCE) VALUES (1, '") + (wParametro ? "TRUE" : "FALSE") + "')");
    int n = wParametro ? 700 : 600;
    for (const auto& c : cCasos) {
      TNotaP t;
      t.Emit = cEmpresa;
      t.Mod = "65";
      t.Numero = ++n;
      t.EmitGrupo = Parte("emit", "enderEmit", std::string("<CNPJ>") + cEmpresa + "</CNPJ>", EnderecoSP());
      t.DestGrupo = c.Dest;
      std::unique_ptr<TXMLImportNFe> i(Le({XMLP(t)}, tdNFCe));
      EXPECT_TRUE(Mensagens(i.get()).empty()) << c.Nome;
      const bool wEsperado = wParametro ? c.ParticipanteComParametro : c.ParticipanteSemParametro;
      EXPECT_EQ(!Participante(i.get(), "12345678909").empty(), wEsperado) << c.Nome << " parameter " << wParametro;
      EXPECT_EQ(i->GetCodTerNota() > 0, wEsperado) << c.Nome << " parameter " << wParametro;
    }
  }
}

TEST_F(XMLImportNFeParticipante, ForeignIdOfABrazilianParticipantAndTheCountry) {
  // Exits the company issued: the recipient is the participant.
  struct TCaso {
    const char* Nome;
    std::string Dest;
    TTipoImportacaoAutomatica Tipo;
    std::string Documento;  // registered under it ("" : a foreign participant, registered without one)
    std::string Esperado;   // country|city|registration
    std::string UF;
  };
  const std::string wEstrangeiro = "<idEstrangeiro>12345678909</idEstrangeiro>";
  const TCaso cCasos[] = {
      {"foreign id of a CPF in Brazil", Parte("dest", "enderDest", wEstrangeiro, EnderecoSP()), tiaNenhum, "12345678909",
       "1058|77|123", "SP"},
      {"longer foreign id: its last 14 characters", Parte("dest", "enderDest", "<idEstrangeiro>BR12345678000195</idEstrangeiro>",
       EnderecoSP()), tiaNenhum, "12345678000195", "1058|77|123", "SP"},
      {"foreign id that is no document", Parte("dest", "enderDest", "<idEstrangeiro>12345678900</idEstrangeiro>",
       EnderecoSP()), tiaNenhum, "", "1058|77|123", "EX"},
      {"foreign id abroad", Parte("dest", "enderDest", wEstrangeiro, EnderecoSP("<cPais>249</cPais><xPais>ESTADOS UNIDOS</xPais>")),
       tiaNenhum, "", "249|77|123", "EX"},
      {"country by its name", Parte("dest", "enderDest", "<CNPJ>12345678000195</CNPJ>", EnderecoSP("<xPais>Estados Unidos</xPais>")),
       tiaNenhum, "12345678000195", "249|77|123", "SP"},
      {"\"code - name\" of an automatic run", Parte("dest", "enderDest", "<CNPJ>12345678000195</CNPJ>",
       EnderecoSP("<cPais>1058</cPais><xPais>249 - ESTADOS UNIDOS</xPais>")), tiaTrovo, "12345678000195", "249|77|123", "SP"},
      {"\"code - name\" typed by the user", Parte("dest", "enderDest", "<CNPJ>12345678000195</CNPJ>",
       EnderecoSP("<xPais>249 - ESTADOS UNIDOS</xPais>")), tiaNenhum, "12345678000195", "|77|123", "SP"},
  };
  int n = 800;
  for (const auto& c : cCasos) {
    TNotaP t;
    t.Emit = cEmpresa;
    t.Numero = ++n;
    t.EmitGrupo = Parte("emit", "enderEmit", std::string("<CNPJ>") + cEmpresa + "</CNPJ>", EnderecoSP());
    t.DestGrupo = c.Dest;
    std::unique_ptr<TXMLImportNFe> i(Le({XMLP(t)}, tdNFe, c.Tipo));
    EXPECT_TRUE(Mensagens(i.get()).empty()) << c.Nome;
    EXPECT_EQ(i->FSiglaUFTer, c.UF) << c.Nome;
    if (c.Documento.empty()) {
      // Known by its name, without a document, in the state "EX".
      ASSERT_EQ(i->TerceiroDAO->RecordCount(), 1) << c.Nome;
      EXPECT_EQ(Participante(i.get(), ""), c.Esperado) << c.Nome;
      EXPECT_EQ(i->GetCodTerNota(), i->TerceiroDAO->FN("BDCODTER").AsInteger()) << c.Nome;
      EXPECT_EQ(i->TerceiroDAO->FN("BDNOMETER").AsString(), "Parte dest") << c.Nome;
      EXPECT_EQ(i->TerceiroDAO->FN("BDCODUF").AsInteger(), 29) << c.Nome;
    } else {
      EXPECT_EQ(Participante(i.get(), c.Documento), c.Esperado) << c.Nome;
    }
  }
}

TEST_F(XMLImportNFeParticipante, TheStoredParticipantKeepsTheRegistrysCityAndCountryAcrossRunsAndCompanies) {
  TNotaP t;
  t.EmitGrupo = Parte("emit", "enderEmit", std::string("<CNPJ>") + cFornecedor + "</CNPJ>",
                      EnderecoSP("<xPais>1058 - BRASIL</xPais>"));
  const std::string wMasc = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(cFornecedor);
  const std::string wDoTer = "TTERCEIRO where BDCGCTER = '" + wMasc + "'";
  TAmbiente::SetReferenciaAtual(202403);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TXMLImportNFe* i = Importa(1, {XMLP(t)});
    ASSERT_NE(i, nullptr);
    if (wRun == 2) {
      ASSERT_EQ(Mensagens(i).size(), 1u);
      EXPECT_NE(Mensagens(i)[0].find("já lançada"), std::string::npos);
    }
    EXPECT_EQ(Conta(wDoTer), 1) << "run " << wRun;
    EXPECT_EQ(Texto("select BDCODPAIS || '|' || BDCODCID from " + wDoTer), "1058|77");
    // Its data of the current month.
    EXPECT_EQ(Texto("select list(R.BDREFEMP || '|' || R.BDCODPAIS || '|' || R.BDCODCID) from TTERCEIRO_REF R join "
                    "TTERCEIRO T on T.BDCODTER = R.BDCODTER where T.BDCGCTER = '" + wMasc + "'"),
              "202403|1058|77");
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 1);
    ConfereLivros();
  }
  // The other company's note of the same supplier finds the participant stored.
  TNotaP o = t;
  o.Numero = 101;
  o.DestGrupo = Parte("dest", "enderDest", std::string("<CNPJ>") + cOutra + "</CNPJ>", EnderecoSP());
  Importa(2, {XMLP(o)});
  EXPECT_EQ(Conta(wDoTer), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 2"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT E join TTERCEIRO T on T.BDCODTER = E.BDCODTER where T.BDCGCTER = '" + wMasc + "'"), 2);
  ConfereLivros();
}

TEST_F(XMLImportNFeParticipante, ATransferToACompanyOfTheDatabaseIsACandidate) {
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDIEEMP) VALUES (1, 202403, '111')");
  SQL("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDIEEMP) VALUES (2, 202403, '222.333')");
  SQL("UPDATE TEMPRESAS SET BDIEEMP = '111' WHERE BDCODEMP = 1");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (5152000, 'Transferência de produção')");
  SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDNOMENAT) VALUES (5102000, 'Venda de mercadoria')");
  const std::string wDaOutra = Parte("emit", "enderEmit", std::string("<CNPJ>") + cOutra + "</CNPJ>", EnderecoSP(), "222333");
  const std::string wParaOutra = Parte("dest", "enderDest", std::string("<CNPJ>") + cOutra + "</CNPJ>", EnderecoSP(), "222333");
  const std::string wEu = Parte("emit", "enderEmit", std::string("<CNPJ>") + cEmpresa + "</CNPJ>", EnderecoSP(), "111");
  struct TCaso {
    const char* Nome;
    std::string NatOp;
    bool Entrada;  // company 2 to company 1 (else company 1 to company 2)
    std::string OutraGrupo;
    const char* Esperado;  // "company|kind|number" of the record, "" for none
  };
  const TCaso cCasos[] = {
      {"transfer received", "TRANSFERÊNCIA de mercadoria", true, wDaOutra, "2|1|901"},
      {"transfer issued, any case", "Remessa em tRaNsFeReNcIa", false, wParaOutra, "2|2|902"},
      {"a sale", "Venda", true, wDaOutra, ""},
      {"a CFOP whose nature is a transfer", "5.152", true, wDaOutra, "2|1|904"},
      {"a CFOP whose nature is a sale", "5.102", true, wDaOutra, ""},
      {"another registration of the company", "Transferencia", true,
       Parte("emit", "enderEmit", std::string("<CNPJ>") + cOutra + "</CNPJ>", EnderecoSP(), "999"), ""},
      {"a supplier that is no company", "Transferencia", true,
       Parte("emit", "enderEmit", std::string("<CNPJ>") + cFornecedor + "</CNPJ>", EnderecoSP(), "222333"), ""},
  };
  int n = 900;
  for (const auto& c : cCasos) {
    TNotaP t;
    t.Numero = ++n;
    t.NatOp = c.NatOp;
    if (c.Entrada) {
      t.Emit = c.OutraGrupo.find(cFornecedor) != std::string::npos ? cFornecedor : cOutra;
      t.EmitGrupo = c.OutraGrupo;
    } else {
      t.Emit = cEmpresa;
      t.EmitGrupo = wEu;
      t.DestGrupo = c.OutraGrupo;
    }
    TImportacaoTransferencias wDetector(nullptr);
    std::unique_ptr<TXMLImportNFe> i(Le({XMLP(t)}, tdNFe, tiaNenhum, 1, &wDetector));
    EXPECT_TRUE(Mensagens(i.get()).empty()) << c.Nome << ": " << (Mensagens(i.get()).empty() ? "" : Mensagens(i.get())[0]);
    EXPECT_EQ(i->GetChaveNota() > 0, true) << c.Nome;
    TDAOFactory* d = wDetector.GetDados();
    if (std::string(c.Esperado).empty()) {
      EXPECT_TRUE(d->IsEmpty()) << c.Nome;
      continue;
    }
    ASSERT_EQ(d->RecordCount(), 1) << c.Nome;
    d->First();
    EXPECT_EQ(d->FN("BDCODEMP").AsString() + "|" + d->FN("BDTIPOMOVIMENTO").AsString() + "|" +
                  d->FN("BDNUMDOCINI").AsString(), c.Esperado) << c.Nome;
    EXPECT_EQ(d->FN("BDCHAVENFE").AsString(), TChaveNFE::GetMask(ChaveDe(t.Emit, t.Numero, "55"))) << c.Nome;
    EXPECT_EQ(d->FN("BDIEEMP").AsString(), "222.333") << c.Nome;  // as the company list keeps it
    EXPECT_EQ(d->FN("BDDATA").AsDateTime().Value, EncodeDate(2024, 3, 5).Value) << c.Nome;
  }
  // Without a detector nothing is collected and the note is imported all the same.
  TNotaP t;
  t.Numero = 990;
  t.Emit = cOutra;
  t.EmitGrupo = wDaOutra;
  t.NatOp = "Transferencia";
  std::unique_ptr<TXMLImportNFe> i(Le({XMLP(t)}));
  EXPECT_GT(i->GetChaveNota(), 0);
}

TEST_F(XMLImportNFeParticipante, LookupsOfARunAreMadeOnceAndReadAgainEveryRun) {
  SQL("INSERT INTO TCEST (BDCODCEST, BDCLASSCEST) VALUES (5, '01.001.00')");
  SQL("INSERT INTO TNCM (BDNCMPROD, BDALIQICMSSTRET) VALUES (22021000, 18)");
  std::unique_ptr<TXMLImportNFe> i(Le({XMLP(TNotaP())}));
  EXPECT_EQ(i->DAOCEST->GetCodigoCEST("0100100"), 5);
  EXPECT_EQ(i->DAOCEST->GetCodigoCEST("01.001.00"), 5);
  EXPECT_EQ(i->DAOCEST->GetCodigoCEST("0100200"), 0);
  ASSERT_TRUE(i->DAONCM->SearchKey("BDNCMPROD", {Variant(22021000)}));
  EXPECT_EQ(i->DAONCM->FN("BDALIQICMSSTRET").AsCurrency(), Currency::Parse("18"));
  ASSERT_EQ(i->DAOUF->RecordCount(), 1);
  EXPECT_EQ(i->DAOUF->FN("BDSIGLAUF").AsString(), "SP");
  EXPECT_TRUE(i->CidadeSql->SearchKey("BDCODCID", {Variant(77)}));
  EXPECT_TRUE(i->ClassTribDAO->Active());
  // A company without ICMS SPED configuration nor product-line parameters keeps no product lines:
  // its item lines get IBS/CBS rows.
  EXPECT_NE(i->ImportacaoMovIBSCBSEnt, nullptr);
  EXPECT_TRUE(i->FImportacaoSemProduto);
  // A second run of the same importer keeps its lookups and reads them again.
  TCESTMGR* wCEST = i->DAOCEST;
  SQL("INSERT INTO TCEST (BDCODCEST, BDCLASSCEST) VALUES (6, '01.002.00')");
  TNotaP t;
  t.Numero = 101;
  std::vector<TArquivoXMLImportacao> l{{Arquivo(XMLP(t)), 0, nullptr}};
  i->SetListaArquivos(l);
  i->IniciaProcesso();
  EXPECT_EQ(i->DAOCEST, wCEST);
  EXPECT_EQ(i->DAOCEST->GetCodigoCEST("01.002.00"), 6);
  EXPECT_EQ(i->LancamentoEntradaDAO->RecordCount(), 1);
}

TEST_F(XMLImportNFeParticipante, AnNFCeConsumerIsStoredOnceThroughTheFacadeAndForAnotherCompany) {
  SQL("INSERT INTO TPARGER (BDCODIGO, BDIMPORTANFCE) VALUES (1, 'TRUE')");
  // The host's walk-in consumer, named in the companies' plan of inconsistency actions.
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (45, 'CONSUMIDOR', '000.000.001-91')");
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDCODTERNFCE_CFE) VALUES (9, 45)");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 9");
  const std::string wConsumidor = Parte("dest", "enderDest", "<CPF>12345678909</CPF>", EnderecoSP());
  auto wNota = [&](const std::string& prEmit, int prNumero) {
    TNotaP t;
    t.Emit = prEmit;
    t.Mod = "65";
    t.Numero = prNumero;
    t.EmitGrupo = Parte("emit", "enderEmit", "<CNPJ>" + prEmit + "</CNPJ>", EnderecoSP());
    t.DestGrupo = wConsumidor;
    return XMLP(t);
  };
  const std::string wDoTer = "TTERCEIRO where BDCGCTER = '123.456.789-09'";
  for (int wRun = 1; wRun <= 2; ++wRun) {
    TXMLImportNFe* i = Importa(1, {wNota(cEmpresa, 500)}, tdNFCe);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->IsNFCe());
    EXPECT_EQ(Conta(wDoTer), 1) << "run " << wRun;
    EXPECT_EQ(Texto("select BDCODCID from " + wDoTer), "77");
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDMODELO = 65"), 1) << "run " << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI S join TTERCEIRO T on T.BDCODTER = S.BDCODTER where T.BDCGCTER = '123.456.789-09'"), 1)
        << "run " << wRun;
    ConfereLivros();
  }
  Importa(2, {wNota(cOutra, 501)}, tdNFCe);
  EXPECT_EQ(Conta(wDoTer), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI S join TTERCEIRO T on T.BDCODTER = S.BDCODTER where T.BDCGCTER = '123.456.789-09'"), 2);
  ConfereLivros();
}

TEST_F(XMLImportNFeParticipante, StoredExitsKeepTheirParticipantNewOrRegistered) {
  // An issued note to a supplier new in the run, then one to a supplier already registered; the
  // second run changes nothing; another company's exit to the same supplier takes the same code.
  const auto wSaida = NotaEntreEmpresas;
  const std::string wNovo = cFornecedor, wAntigo = "11444777000161";
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (30, 'Antigo', '11.444.777/0001-61')");
  auto wParticipantes = [&](int prEmp) {
    return Texto("select list(S.BDNUMDOCINI || ':' || coalesce(T.BDCGCTER, '-'), ' ') from (select * from OKA_EMP_TMOVSAI "
                 "where BDCODEMP = " + std::to_string(prEmp) + " order by BDNUMDOCINI) S left join TTERCEIRO T on "
                 "T.BDCODTER = S.BDCODTER");
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    Importa(1, {wSaida(cEmpresa, wNovo, 300), wSaida(cEmpresa, wAntigo, 301)});
    EXPECT_EQ(wParticipantes(1), "300:12.345.678/0001-95 301:11.444.777/0001-61") << "run " << wRun;
    // The city as the registry keeps it, not the national code of the note.
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCODCID = 77"), 2);
    EXPECT_EQ(Conta("TTERCEIRO where BDCGCTER = '12.345.678/0001-95'"), 1);
    ConfereLivros();
  }
  Importa(2, {wSaida(cOutra, wNovo, 302)});
  EXPECT_EQ(wParticipantes(2), "302:12.345.678/0001-95");
  EXPECT_EQ(Conta("TTERCEIRO where BDCGCTER = '12.345.678/0001-95'"), 1);
  ConfereLivros();
}

TEST_F(XMLImportNFeParticipante, AnExitImportedAgainForAnotherRecipientKeepsTheStoredExit) {
  // An issued note to a registered customer, then the same note (its key) to a customer new to the
  // database, then once more: the note already stored is not staged again, so its one exit keeps
  // its participant and its one item, and nothing is left staged; another company's note behaves
  // the same and leaves the first company's alone.
  const auto wSaida = NotaEntreEmpresas;
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (30, 'Antigo', '11.444.777/0001-61')");
  auto wGuardada = [&](int prEmp) {
    return Texto("select list(S.BDNUMDOCINI || ':' || coalesce(T.BDCGCTER, '-'), ' ') from (select * from OKA_EMP_TMOVSAI "
                 "where BDCODEMP = " + std::to_string(prEmp) + " order by BDNUMDOCINI) S left join TTERCEIRO T on "
                 "T.BDCODTER = S.BDCODTER") +
           " / " + std::to_string(Conta("OKA_EMP_TMOVSAIITENS where BDCODEMP = " + std::to_string(prEmp)));
  };
  const struct {
    int FEmp;
    const char* FEmit;
  } cEmpresas[] = {{1, cEmpresa}, {2, cOutra}};
  for (const auto& e : cEmpresas) {
    const std::string wAntes = e.FEmp == 2 ? wGuardada(1) : std::string();
    const struct {
      const char* FDest;
      const char* FEsperada;
    } cRodadas[] = {{"11444777000161", "310:11.444.777/0001-61 / 1"},
                    {cFornecedor, "310:11.444.777/0001-61 / 1"},
                    {cFornecedor, "310:11.444.777/0001-61 / 1"}};
    int wRodada = 0;
    for (const auto& r : cRodadas) {
      SCOPED_TRACE("company " + std::to_string(e.FEmp) + ", run " + std::to_string(++wRodada));
      Importa(e.FEmp, {wSaida(e.FEmit, r.FDest, 310)});
      EXPECT_EQ(wGuardada(e.FEmp), r.FEsperada);
      EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
      ConfereLivros();
    }
    if (e.FEmp == 2) {
      EXPECT_EQ(wGuardada(1), wAntes);
    }
  }
}

TEST_F(XMLImportNFeParticipante, TransportDataOfFuelNotesOfASaoPauloCompany) {
  const std::string wComb = "<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA</descANP><UFCons>SP</UFCons></comb>";
  const std::string wTransp =
      "<transp><modFrete>1</modFrete><transporta><CNPJ>98765432000198</CNPJ><xNome>Transportes</xNome><IE>777</IE>"
      "<xEnder>Rua B</xEnder><xMun>Campinas</xMun><UF>SP</UF></transporta><veicTransp><placa>ABC1234</placa><UF>SP</UF>"
      "</veicTransp></transp>";
  const std::string wCobr = "<cobr><fat><nFat>1</nFat></fat><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc>"
                            "<vDup>100.00</vDup></dup></cobr>";
  auto wNota = [&](const std::string& prEmit, const std::string& prDest, int prNumero, bool prPrazo, bool prPlaca) {
    TNotaP t;
    t.Emit = prEmit;
    t.Numero = prNumero;
    t.EmitGrupo = Parte("emit", "enderEmit", "<CNPJ>" + prEmit + "</CNPJ>", EnderecoSP());
    t.DestGrupo = Parte("dest", "enderDest", "<CNPJ>" + prDest + "</CNPJ>", EnderecoSP());
    t.ProdExtra = wComb;
    std::string x = XMLP(t);
    // transp and cobr come before total's end in the portal's order: put them after "total".
    const std::string wApos = (prPlaca ? wTransp : std::string("<transp><modFrete>1</modFrete><transporta><CNPJ>"
                               "98765432000198</CNPJ></transporta></transp>")) + (prPrazo ? wCobr : std::string());
    x.insert(x.find("</infNFe>"), wApos);
    return x;
  };
  auto wGRF = [&](const char* prLado, int prEmp) {
    return Texto(std::string("select list(H.BDNUMDOCINI || ':' || G.BDPLACA1 || ':' || G.BDMODFRETE || ':' || ") +
                 "coalesce(T.BDNOMETER, '-'), ' ') from OKA_EMP_TMOV" + prLado + "GRF G join OKA_EMP_TMOV" + prLado +
                 " H on H.BDCODEMP = G.BDCODEMP and H.BDCHAVE = G.BDCHAVE left join TTERCEIRO T on T.BDCODTER = "
                 "G.BDCODTERTRANS where G.BDCODEMP = " + std::to_string(prEmp));
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    // On credit with a plate: rows; in cash, or without a plate: none.
    Importa(1, {wNota(cFornecedor, cEmpresa, 400, true, true), wNota(cFornecedor, cEmpresa, 401, false, true),
                wNota(cFornecedor, cEmpresa, 402, true, false), wNota(cEmpresa, cFornecedor, 403, true, true)});
    EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 1"), 3) << "run " << wRun;
    EXPECT_EQ(wGRF("ENT", 1), "400:ABC-1234:1:Transportes") << "run " << wRun;
    EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCODEMP = 1"), 1) << "run " << wRun;
    EXPECT_EQ(wGRF("SAI", 1), "403:ABC-1234:1:Transportes") << "run " << wRun;
    // The exit's receiver is its participant; the entry's, the company registered as a participant.
    EXPECT_EQ(Texto("select list(T.BDCGCTER) from OKA_EMP_TMOVSAIGRF G join TTERCEIRO T on T.BDCODTER = G.BDCODTERSAI"),
              "12.345.678/0001-95");
    EXPECT_EQ(Texto("select list(T.BDCGCTER) from OKA_EMP_TMOVENTGRF G join TTERCEIRO T on T.BDCODTER = G.BDCODTERSAI"),
              "12.345.678/0001-95");
    EXPECT_EQ(Conta("TTERCEIRO where BDCGCTER = '98.765.432/0001-98'"), 1) << "run " << wRun;
    ConfereLivros();
  }
  // Another company of São Paulo, and one of another state (no rows).
  Importa(2, {wNota(cFornecedor, cOutra, 404, true, true)});
  EXPECT_EQ(wGRF("ENT", 2), "404:ABC-1234:1:Transportes");
  SQL("UPDATE TEMPRESAS SET BDCODUF = (select BDCODUF from TUF where BDSIGLAUF = 'PR') WHERE BDCODEMP = 2");
  Importa(2, {wNota(cFornecedor, cOutra, 405, true, true)});
  EXPECT_EQ(Conta("OKA_EMP_TMOVENT where BDCODEMP = 2"), 2);
  EXPECT_EQ(wGRF("ENT", 2), "404:ABC-1234:1:Transportes");
  EXPECT_EQ(Conta("TTERCEIRO where BDCGCTER = '98.765.432/0001-98'"), 1);
  ConfereLivros();
}

}  // namespace XMLImportNFeParticipanteTest_
