// The header values of the shared road that come from the office's registries: the note type by
// the layouts of the company's city (and by its own types for the own layout), the company's
// service import options (series and species of layout 10 in automatic runs, São Paulo's RPS
// number and RPS date), and the NBS code of the items of the national layout. Also the note's
// installment records (none for a cancelled note, none left after a cancellation by key that keeps
// the values), a competence month of a leap February, and Belo Horizonte's complement row, written
// once for an entry, not again when the stored note comes back, and São José dos Campos' item row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NFSeDuplos.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;
using namespace escrita::teste;

namespace ImportacaoNFSeTiposNotaOpcoesTest_ {

constexpr const char* cEmpresa = "11.222.333/0001-81";
constexpr const char* cPrestador = "12.345.678/0001-95";

class NFSeCabecalhoRegistros : public ::testing::Test {
protected:
  std::unique_ptr<TBancoTeste> FBanco = std::make_unique<TBancoTeste>();
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco->Conexao(); }
  void Prepara(int prIBGE) {
    LimpaRegistroNFSe();
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    PreparaBancoNFSe(Con(), prIBGE, 10);
    Con().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (47, 'Prestador', "
                  "'12.345.678/0001-95', 3550308)");
  }
  void TearDown() override { FDono.reset(); }

  // A run over March 2024, nothing confirmed; the staged entry of the note.
  TGerenteNFSeEstrada* Executa(const TNF_SERV& prNota, TTipoImportacaoAutomatica prTipo = tiaTrovo, int prTipoISS = 0) {
    RegistroNFSe().NotasDoParser = {prNota};
    TCLIENTES_FORNECEDORES p;
    p.bdCNPJCPF = cPrestador;
    p.bdNOME = "Prestador";
    p.bdUF = "SP";
    RegistroNFSe().PessoasDoParser = {{cPrestador, p}};
    auto* m = new TGerenteNFSeEstrada(FDono.get());
    m->Inicializa();
    if (prTipoISS > 0) m->SetTipoISS(prTipoISS);
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->setTipoImportacaoAutomatica(prTipo);
    m->FTipoImportacaoAutomatica = prTipo;
    m->SetArquivos({FBanco->Arquivo()});
    m->Execute();
    return m;
  }
  static std::vector<std::string> Mensagens(TImportacaoNFSeMGR* m) {
    std::vector<std::string> w;
    for (const auto& i : m->GetInconsistenciasKVT()->Itens()) w.push_back(i.FMensagem);
    return w;
  }
};

TNF_SERV Nota(const std::string& prNumero) {
  TNF_SERV n = NotaTomada(prNumero, "05/03/2024", Currency(100), cPrestador);
  n.wIdCliente = cEmpresa;
  return n;
}

// Types of two layouts (10 and the export layout 5) by the code their files write, and the own
// types of the company's city (Curitiba) and of another city under the same code.
TEST_F(NFSeCabecalhoRegistros, NoteTypeByTheLayoutsOfTheCompanysCityAndItsOwnTypes) {
  Prepara(4106902);
  for (const char* v : {"(101, NULL, 1, 'Normal', 10)", "(102, NULL, 3, 'Retida', 10)", "(201, NULL, 1, 'Normal exp', 5)",
                        "(301, 4106902, 7, 'Própria', NULL)", "(302, 4106902, NULL, 'Tributada', NULL)",
                        "(401, 3550308, 7, 'De outra cidade', NULL)"})
    Con().ExecSQL(std::string("INSERT INTO OKA_BASE_TTABTPNF (BDCODTPNF, BDCODCID, BDCODTPNFEXP, BDDESTPNF, "
                              "BDCODTIPOISS) VALUES ") + v);
  struct TCaso {
    int Leiaute, LeiauteExp;
    const char *SitTrib, *TipoGISS;
    int Esperado;  // -1: no type
  };
  const TCaso cCasos[] = {
      {10, 0, "1", "", 101},
      {10, 0, "3", "", 102},
      {10, 0, "9", "", -1},          // a code of no type
      {10, 0, "", "", -1},           // no situation text: no type looked for
      {10, 5, "1", "", 201},         // both layouts know the code: the export layout's wins
      {10, 5, "3", "", 102},         // only the city's layout knows it
      {10, 1, "1", "3", 102},        // export code 1: the note's GISS type, not its situation
      {21, 0, "7", "", 301},         // own layout: the company city's type, not another city's
      {21, 0, "Tributada", "", 302}, // by the description
      {21, 0, "8", "", -1},
  };
  int wNumero = 1000;
  for (const TCaso& c : cCasos) {
    Con().ExecSQL("UPDATE OKA_BASE_TVINCULOISS SET BDCODTIPOISS = " + std::to_string(c.Leiaute) +
                  ", BDCODTIPOISSEXP = " + std::to_string(c.LeiauteExp));
    TNF_SERV n = Nota(std::to_string(++wNumero));
    n.wSitTrib = c.SitTrib;
    n.wTipoNFGISS = c.TipoGISS;
    TGerenteNFSeEstrada* m = Executa(n);
    TLancamentoServicoMGR* L = m->GetDAOLancServ();
    ASSERT_EQ(L->RecordCount(), 1) << c.Leiaute << " " << c.SitTrib;
    L->First();
    const Variant v = L->FieldByName("BDCODTPNF").AsVariant();
    EXPECT_EQ(v.IsNull() ? -1 : static_cast<int>(v.AsInt64Def()), c.Esperado)
        << c.Leiaute << "/" << c.LeiauteExp << " " << c.SitTrib;
  }
}

// Layout 10 in an automatic run takes the series and species of the company's import options over
// the note's; another layout keeps the note's. A note imported again under those options is found.
TEST_F(NFSeCabecalhoRegistros, SeriesAndSpeciesOfTheImportOptionsForLayout10) {
  Prepara(4106902);
  TNF_SERV n = Nota("1101");
  n.wSerie = "U";
  n.wESpecie = "NFS";
  for (auto [wLeiaute, wSerie, wEspecie] : {std::tuple{10, "A", "NFSE"}, {15, "U", "NFS"}}) {
    TGerenteNFSeEstrada* m = Executa(n, tiaIntegracaoArquivosCliente, wLeiaute);
    EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
    const auto r = Con().ConsultaSQL("select BDSERIE, BDESPECIE from OKA_EMP_TMOVSER where BDNUMDOCINI = '1101'");
    ASSERT_EQ(r.size(), 1u) << wLeiaute;
    EXPECT_EQ(Trim(r[0][0].AsString()), wSerie);
    EXPECT_EQ(Trim(r[0][1].AsString()), wEspecie);
    // The same note again: not doubled.
    Executa(n, tiaIntegracaoArquivosCliente, wLeiaute);
    EXPECT_EQ(Con().ConsultaSQL("select count(*) from OKA_EMP_TMOVSER where BDNUMDOCINI = '1101'")[0][0].AsInt64Def(), 1);
    Con().ExecSQL("DELETE FROM OKA_EMP_TMOVSERITENS");
    Con().ExecSQL("DELETE FROM OKA_EMP_TMOVSER");
  }
}

// A São Paulo company's NFTS taken in a capture run: with the option of the RPS number the entry
// takes the RPS numbers, with the option of the execution date the RPS date (here inside the
// period, the issue date outside it); without the options the note's number and date.
TEST_F(NFSeCabecalhoRegistros, SaoPauloNftsTakesTheRpsNumberAndDateByTheOptions) {
  Prepara(3550308);
  TNF_SERV n = Nota("55");
  n.wDtEmissao = "20/02/2024";
  n.wDtEmissaoRPS = "20240310";
  n.wNrRPSInicial = "9001";
  n.wNrRPSFinal = "9001";
  n.wTipoDocSP = "nfts";
  n.wTipoLancSP = "R";
  {
    TGerenteNFSeEstrada* m = Executa(n, tiaPulvo);
    EXPECT_EQ(m->GetDAOLancServ()->RecordCount(), 0);
    EXPECT_EQ(Mensagens(m), std::vector<std::string>{
                                "Nota número: 55, Data emissão: 20/02/2024 - Data de emissão fora do filtro informado."});
  }
  Con().ExecSQL("UPDATE OKA_BASE_TACOESINCONS SET BDNUMERODOCUMENTOSER = 1, BDDATAEXECUCAOSER = 1");
  TGerenteNFSeEstrada* m = Executa(n, tiaPulvo);
  EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
  TLancamentoServicoMGR* L = m->GetDAOLancServ();
  ASSERT_EQ(L->RecordCount(), 1);
  L->First();
  EXPECT_EQ(Trim(L->CampoTexto("BDNUMDOCINI")), "9001");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", L->FieldByName("BDDATAEMISSAO").AsDateTime()), "10/03/2024");
  // Not an NFTS: the note's own number, even with the options.
  TNF_SERV o = n;
  o.wTipoDocSP = "";
  o.wDtEmissao = "06/03/2024";
  TGerenteNFSeEstrada* k = Executa(o, tiaPulvo);
  ASSERT_EQ(k->GetDAOLancServ()->RecordCount(), 1);
  k->GetDAOLancServ()->First();
  EXPECT_EQ(Trim(k->GetDAOLancServ()->CampoTexto("BDNUMDOCINI")), "55");
}

// The national layout: the item's NBS code by the note's classification, dots left out.
TEST_F(NFSeCabecalhoRegistros, NationalLayoutItemTakesTheNbsCodeOfItsClassification) {
  Prepara(4106902);
  Con().ExecSQL("INSERT INTO OKA_BASE_TNBS (BDCOD_NBS, BDCLASSIFICACAO) VALUES ('115', '1.0101.11.00')");
  Con().ExecSQL("INSERT INTO OKA_BASE_TNBS (BDCOD_NBS, BDCLASSIFICACAO) VALUES ('116', '1.0101.12.00')");
  for (auto [wClasse, wEsperado] : {std::pair{101011100, "115"}, {101011200, "116"}, {999, "-"}}) {
    TNF_SERV n = Nota(std::to_string(wClasse % 10000));
    n.wNBS = wClasse;
    TGerenteNFSeEstrada* m = Executa(n, tiaTrovo, 62);
    TLancamentoItemServicoMGR* I = m->GetDAOLancServItens();
    ASSERT_EQ(I->RecordCount(), 1);
    I->First();
    EXPECT_EQ(I->FieldByName("BDCODNBS").IsNull() ? std::string("-") : Trim(I->CampoTexto("BDCODNBS")), wEsperado)
        << wClasse;
  }
}

// Installment records follow the entry written last: none for a cancelled one; a cancellation by
// access key that keeps the values still takes the entry's installments away.
TEST_F(NFSeCabecalhoRegistros, InstallmentsOfACancelledNoteAndOfANoteCancelledByKey) {
  Prepara(4106902);
  auto wParcela = [](const char* prNumero, const char* prDoc, const char* prVenc) {
    TNF_SERV p;
    p.wNumeroParcela = prNumero;
    p.wValorParcela = Currency(50);
    p.wDataVencParc = prVenc;
    p.wNrDocInicial = prDoc;
    return p;
  };
  TNF_SERV a = Nota("1201");
  a.wChaveNFSe = "3524030001201";
  TNF_SERV b = Nota("1202");
  b.wSitTrib = "C";
  RegistroNFSe().NotasDoParser = {a, wParcela("1", "1201", "05/04/2024"), wParcela("2", "1201", "05/05/2024"), b,
                                  wParcela("1", "1202", "06/04/2024")};
  TCLIENTES_FORNECEDORES p;
  p.bdCNPJCPF = cPrestador;
  p.bdNOME = "Prestador";
  p.bdUF = "SP";
  RegistroNFSe().PessoasDoParser = {{cPrestador, p}};
  auto* m = new TGerenteNFSeEstrada(FDono.get());
  m->Inicializa();
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 3, 1));
  m->SetDataFim(EncodeDate(2024, 3, 31));
  m->setTipoImportacaoAutomatica(tiaTrovo);
  m->FTipoImportacaoAutomatica = tiaTrovo;
  m->SetArquivos({FBanco->Arquivo()});
  m->Execute();
  TLancamentoServicoMGR* L = m->GetDAOLancServ();
  TMovParSerMGR* P = m->GetMovParSer();
  ASSERT_NE(P, nullptr);
  auto wParcelas = [&](const char* prNumero) {
    EXPECT_TRUE(L->SearchKey("BDNUMDOCINI", {Variant(std::string(prNumero))})) << prNumero;
    const int k = L->CampoInteiro("BDCHAVE");
    int n = 0;
    for (P->First(); !P->Eof(); P->Next()) n += P->CampoInteiro("BDCHAVE") == k;
    return n;
  };
  EXPECT_EQ(wParcelas("1201"), 2);
  EXPECT_EQ(wParcelas("1202"), 0);  // cancelled: its installment record is dropped
  EXPECT_TRUE(m->CancelaChaveNFSe("3524030001201", EncodeDate(2024, 3, 9), false));
  EXPECT_EQ(wParcelas("1201"), 0);
  EXPECT_EQ(L->CampoInteiro("BDCODSITNF"), 2);
  EXPECT_EQ(L->FieldByName("BDVALORNOTA").AsCurrency(), Currency(100));
}

// "Competencia" as the entry date: a competence of February 2024 (six digits) is its last day.
TEST_F(NFSeCabecalhoRegistros, ACompetenceMonthOfALeapFebruaryIsItsLastDay) {
  Prepara(4106902);
  for (auto [wCompetencia, wData] : {std::pair{"202402", "29/02/2024"}, {"022024", "29/02/2024"}, {"20240215", "15/02/2024"}}) {
    TNF_SERV n = Nota(std::string("13") + wCompetencia);
    n.wDtEmissao = "05/03/2024";
    n.wDtCompetencia = wCompetencia;
    RegistroNFSe().NotasDoParser = {n};
    TCLIENTES_FORNECEDORES p;
    p.bdCNPJCPF = cPrestador;
    p.bdNOME = "Prestador";
    RegistroNFSe().PessoasDoParser = {{cPrestador, p}};
    auto* m = new TGerenteNFSeEstrada(FDono.get());
    m->Inicializa();
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 2, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->setTipoImportacaoAutomatica(tiaTrovo);
    m->FTipoImportacaoAutomatica = tiaTrovo;
    m->SetTagData("1");
    m->SetArquivos({FBanco->Arquivo()});
    m->Execute();
    ASSERT_EQ(m->GetDAOLancServ()->RecordCount(), 1) << wCompetencia;
    m->GetDAOLancServ()->First();
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", m->GetDAOLancServ()->FieldByName("BDDATAEMISSAO").AsDateTime()), wData)
        << wCompetencia;
  }
}

// A Belo Horizonte company: the entry's complement row once, stored with it, its withholding reason
// by the note's withheld ISS; the same notes imported again write no second row.
TEST_F(NFSeCabecalhoRegistros, BeloHorizonteRowOnceForAnEntryAndNotAgainForTheStoredNote) {
  Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3106200, 'Belo Horizonte', 11, 3106200)");
  Prepara(3106200);
  TNF_SERV n = Nota("1401");
  TNF_SERV r = Nota("1402");
  r.wVlrISSRet = Currency(2);
  auto wLinhas = [&] { return Con().ConsultaSQL("select count(*) from OKA_EMP_TMOVSERBHISS")[0][0].AsInt64Def(); };
  for (int wVez = 0; wVez < 2; ++wVez) {
    TGerenteNFSeEstrada* m = Executa(n, tiaIntegracaoArquivosCliente);
    if (wVez == 0) {
      EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
    }
    Executa(r, tiaIntegracaoArquivosCliente);
    EXPECT_EQ(wLinhas(), 2) << wVez;
    // A taken note with withheld ISS: reason 16, collected by the taker (0); without: 1 and 1.
    const auto b = Con().ConsultaSQL("select s.BDNUMDOCINI, b.BDCODMOTNRET, b.BDTIPORECISSQN from OKA_EMP_TMOVSERBHISS b "
                                     "join OKA_EMP_TMOVSER s on s.BDCODEMP = b.BDCODEMP and s.BDCHAVE = b.BDCHAVE order by 1");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0][0].AsString() + "|" + b[0][1].AsString() + "|" + b[0][2].AsString(), "1401|1|1");
    EXPECT_EQ(b[1][0].AsString() + "|" + b[1][1].AsString() + "|" + b[1][2].AsString(), "1402|16|0");
    EXPECT_EQ(Con().ConsultaSQL("select count(*) from OKA_EMP_TMOVSER where BDNUMDOCINI = '1401'")[0][0].AsInt64Def(), 1);
    EXPECT_EQ(Con().ConsultaSQL("select count(*) from OKA_EMP_TMOVSERBHISS b where not exists (select 1 from "
                                "OKA_EMP_TMOVSER s where s.BDCODEMP = b.BDCODEMP and s.BDCHAVE = b.BDCHAVE)")[0][0]
                  .AsInt64Def(),
              0);
  }
}

// A São José dos Campos company under export layout 68: each new item gets its complement row
// (exigibility 1, collection 2 for withheld ISS, else 1), stored with it, and the entry note type
// 212; the same notes again write no second row.
TEST_F(NFSeCabecalhoRegistros, SaoJoseDosCamposItemRowOnceByWithheldIss) {
  Con().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3549904, 'São José dos Campos', "
                "26, 3549904)");
  Prepara(3549904);
  Con().ExecSQL("UPDATE OKA_BASE_TVINCULOISS SET BDCODTIPOISSEXP = 68");
  Con().ExecSQL("INSERT INTO OKA_BASE_TTABTPNF (BDCODTPNF, BDCODCID, BDCODTPNFEXP, BDDESTPNF) VALUES (212, 3549904, 1, "
                "'Nota fiscal de serviço')");
  TNF_SERV a = Nota("1501");
  a.wVlrISSRet = Currency(5);
  TNF_SERV b = Nota("1502");
  const std::vector<std::string> cEsperadas{"1501|1|-|1|2|212", "1502|1|-|1|1|212"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    RegistroNFSe().NotasDoParser = {a, b};
    TCLIENTES_FORNECEDORES p;
    p.bdCNPJCPF = cPrestador;
    p.bdNOME = "Prestador";
    p.bdUF = "SP";
    RegistroNFSe().PessoasDoParser = {{cPrestador, p}};
    auto* m = new TGerenteNFSeEstrada(FDono.get());
    m->Inicializa();
    m->SetCodEmp(1);
    m->SetDataIni(EncodeDate(2024, 3, 1));
    m->SetDataFim(EncodeDate(2024, 3, 31));
    m->setTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
    m->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
    m->SetArquivos({FBanco->Arquivo()});
    m->Execute();
    if (wVez == 0) {
      EXPECT_TRUE(Mensagens(m).empty()) << Mensagens(m).front();
    }
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(
             "select s.BDNUMDOCINI, d.BDORDEM, nullif(trim(d.BDCODMOTNAORET), ''), d.BDCODEXIGIBILIDADE, "
             "d.BDCODTIPORECOIMP, s.BDCODTPNF from OKA_EMP_TMOVSERDSF d join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = "
             "d.BDCODEMP and i.BDCHAVE = d.BDCHAVE and i.BDORDEM = d.BDORDEM join OKA_EMP_TMOVSER s on s.BDCODEMP = "
             "i.BDCODEMP and s.BDCHAVE = i.BDCHAVE order by s.BDNUMDOCINI")) {
      std::string t;
      for (size_t k = 0; k < l.size(); ++k) t += (k ? "|" : "") + (l[k].IsNull() ? std::string("-") : Trim(l[k].AsString()));
      w.push_back(t);
    }
    EXPECT_EQ(w, cEsperadas) << wVez;
    EXPECT_EQ(Con().ConsultaSQL("select count(*) from OKA_EMP_TMOVSERDSF")[0][0].AsInt64Def(), 2);
  }
}

}  // namespace ImportacaoNFSeTiposNotaOpcoesTest_
