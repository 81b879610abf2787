// The DMED export over services saved through their managers: the holders of a head office and its
// branch with their beneficiaries, holders recognised by their CPF masked or not, cancelled entries
// and another company's in no file, the reference year by today's year, branches and companies that
// do not declare reported, a second run writing the same bytes, and a failed save reported as such.
// Every file passes the layout's structural check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "export/federal/uExportacaoDMEDMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaDmed.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportacaoDMEDTest_ {

namespace fs = std::filesystem;
using TCampos = std::vector<std::pair<std::string, Variant>>;

struct TDialogosDmed : TRespondedorDialogo {
  std::vector<std::string> Mensagens;
  TRespondedorDialogo* FAnterior;
  TDialogosDmed() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosDmed() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    Mensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

class ExportacaoDMED : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  fs::path FPasta;
  TDialogosDmed FDialogos;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  int FChave = 0;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void Grava(const std::string& prTabela, const TCampos& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  // A service rendered by prEmp to participant prTerceiro, saved as the service screen saves it (the
  // header, then its items of prValores); answers its key.
  int Servico(int prEmp, TDateTime prData, int prTerceiro, const std::vector<const char*>& prValores, int prSituacao = 0,
              int prAtividade = 0) {
    const int k = ++FChave;
    auto* H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVSER where 1 = 0");
    H->Append();
    int a = 0, m = 0, d = 0;
    DecodeDate(prData, a, m, d);
    Currency wTotal;
    for (const char* v : prValores) wTotal += Currency::Parse(v);
    for (const auto& [c, v] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDNUMDOCINI", std::to_string(100 + k)},
                                      {"BDCODTER", prTerceiro}, {"BDDATAEMISSAO", prData}, {"BDDT_EXE_SERV", prData},
                                      {"BDREFLAN", a * 100 + m}, {"BDTIPLAN", 0}, {"BDCONDPGTO", 0},
                                      {"BDCODSITNF", prSituacao}, {"BDVALORNOTA", wTotal}})
      H->FieldByName(c).SetAsVariant(v);
    H->Post();
    auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSERITENS where 1 = 0");
    int o = 0;
    for (const char* v : prValores) {
      I->Append();
      for (const auto& [c, x] : TCampos{{"BDCODEMP", prEmp}, {"BDCHAVE", k}, {"BDORDEM", ++o}, {"BDCODNAT", 5933000},
                                        {"BDVLRCONTAB", Currency::Parse(v)}})
        I->FieldByName(c).SetAsVariant(x);
      if (prAtividade) I->FieldByName("BDCODATVM").SetAsInteger(prAtividade);
      I->Post();
    }
    return k;
  }
  void Empresa(int prCod, int prMatriz, const std::string& prCNPJ, int prDeclarante) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ, BDCODUF, BDCODCID, BDCODCONTYK, "
         "BDTIPODECLARANTEDMED, BDREGISTROANSDMED, BDNUMEROCNESDMED) values (" +
         std::to_string(prCod) + ", 'Clínica Saúde & Vida Ltda. " + std::to_string(prCod) + "', '" + prCNPJ + "', " +
         (prMatriz ? std::to_string(prMatriz) : std::string("null")) + ", 24, 4205407, 1, " +
         std::to_string(prDeclarante) + ", '', '1234567')");
  }
  void Terceiro(int prCod, const std::string& prNome, const std::string& prDoc) {
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS) values (" + std::to_string(prCod) + ", '" +
         prNome + "', '" + prDoc + "', 1058)");
  }
  void SetUp() override {
    char m[] = "/tmp/dmedteste.XXXXXX";
    FPasta = mkdtemp(m);
    Exec("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (4205407, 'Florianópolis', 24, "
         "4205407) matching (BDCODCID)");
    Exec("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDCPFCONT, BDCRCCONT, BDDDDCONT, BDFONECONT, BDEMAILCONT, "
         "BDCODCID) values (1, 'Maria Contadora', '111.444.777-35', 'SC-012345/O-6', 48, '(48) 99999-1234', "
         "'maria@contab.com.br', 4205407)");
    Empresa(30, 0, "11.222.333/0001-81", 2);
    Empresa(31, 30, "11.222.333/0002-62", 2);
    Empresa(40, 0, "11.444.777/0001-61", 2);
    Empresa(50, 0, "60.746.948/0001-12", 0);
    Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (30, 1, '529.982.247-25')");
    Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC) values (30, 1, "
         "201801, 'Dr. João da Silva', 'TRUE')");
    Terceiro(60, "Ana D''Ávila", "390.533.447-05");
    Terceiro(61, "Bruno Souza", "86288366757");  // the CPF typed without its mask
    Terceiro(62, "Empresa Pagadora S.A.", "33.000.167/0001-01");
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(FPasta, e);
  }

  struct TResultado {
    std::vector<std::string> Arquivos, ComErro, Mensagens, Avisos;
    int AnoRef = 0;
  };
  TResultado Exporta(const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim, TDateTime prHoje) {
    FDialogos.Mensagens.clear();
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados(prEmpresas);
    auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
    wIni->SetData(prIni);
    auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
    wFim->SetData(prFim);
    auto* wPasta = new TEdit(&wTela);
    wPasta->SetText(FPasta.string());
    auto* wLista = new TInconsistencias_KVT(&wTela);
    auto* e = TExportacaoDMEDMGR::CreateMgr(&wTela);
    e->SetCodEmp(wEmp);
    e->SetDataIni(wIni);
    e->SetDataFim(wFim);
    e->SetArquivo(wPasta);
    e->SetInconsistencias_KVT(wLista);
    e->Hoje = prHoje;
    e->Execute();
    TResultado r{e->GetArquivosGravados(), e->GetArquivosComErro(), FDialogos.Mensagens, {}, e->GetAnoRef()};
    for (const auto& i : wLista->Itens()) r.Avisos.push_back(i.FMensagem);
    for (const std::string& a : r.Arquivos) EXPECT_EQ(teste::ProblemasEstruturaDmed(Linhas(a)), std::vector<std::string>{}) << a;
    return r;
  }
  static std::string Bytes(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The file's lines, read from Windows-1252 as the declaration program reads them.
  static std::vector<std::string> Linhas(const std::string& p) {
    std::vector<std::string> w;
    const std::string b = Win1252ToUtf8(Bytes(p));
    for (size_t i = 0; i < b.size();) {
      const size_t j = b.find("\r\n", i);
      if (j == std::string::npos) {
        w.push_back(b.substr(i));
        break;
      }
      w.push_back(b.substr(i, j - i));
      i = j + 2;
    }
    return w;
  }
  void Confere() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::OrfaosDocumentos(FBanco.Conexao()).empty());
  }
  // The holder and beneficiary data of entry prChave of company prEmp.
  void DadosDmed(int prEmp, int prChave, const std::string& prCPF, const std::string& prNome) {
    Grava("OKA_EMP_TMOVSERDMED", {{"BDCODEMP", prEmp}, {"BDCHAVE", prChave}, {"BDCPFRESP", prCPF}, {"BDNOMERESP", prNome}});
  }
  void Beneficiario(int prEmp, int prChave, int prOrdem, const std::string& prCPF, const std::string& prNome,
                    TDateTime prNasc, const char* prValor) {
    Grava("OKA_EMP_TMOVSERDMEDBEM", {{"BDCODEMP", prEmp}, {"BDCHAVE", prChave}, {"BDORDEM", prOrdem}, {"BDCPFRESP", prCPF},
                                     {"BDNOMERESP", prNome}, {"BDDATANASCDMED", prNasc},
                                     {"BDVALOR", Currency::Parse(prValor)}});
  }
};

using V = std::vector<std::string>;

TEST_F(ExportacaoDMED, TitularesDaMatrizEDaFilialComBeneficiarioSemCanceladaNemOutraEmpresaEDuasVezesIgual) {
  // Holder Ana: 300,00 and 200,00, the second with a beneficiary of 100,00.
  Servico(30, EncodeDate(2023, 3, 10), 60, {"300,00"});
  const int b = Servico(30, EncodeDate(2023, 6, 10), 60, {"150,00", "50,00"});
  Beneficiario(30, b, 1, "111.444.777-35", "Pedro D'Ávila", EncodeDate(2012, 5, 3), "100,00");
  // Bruno, with his CPF unmasked, served by the branch; a cancelled entry; a company payer (no holder).
  Servico(31, EncodeDate(2023, 9, 1), 61, {"1.250,00"});
  Servico(30, EncodeDate(2023, 9, 2), 61, {"999,00"}, 2);
  Servico(30, EncodeDate(2023, 9, 3), 62, {"5.000,00"});
  // A holder named in the DMED data of an entry of the company payer.
  const int d = Servico(30, EncodeDate(2023, 10, 3), 62, {"80,00"});
  DadosDmed(30, d, "529.982.247-25", "Carlos Titular");
  // Another company's service to Ana.
  Servico(40, EncodeDate(2023, 3, 10), 60, {"700,00"});

  const auto r = Exporta({30}, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), EncodeDate(2024, 2, 1));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "DMED_0030_2023.txt");
  EXPECT_EQ(r.Mensagens, V{"Arquivo(s) exportado(s) com sucesso!"});
  EXPECT_EQ(Linhas(r.Arquivos[0]),
            (V{"Dmed|2024|2023|N|||", "RESPO|11144477735|Maria Contadora|48|99991234|||maria@contab.com.br|",
               "DECPJ|11222333000181|Clínica Saúde Vida Ltda 30|2||1234567|52998224725|N||S|", "PSS|",
               "RPPSS|39053344705|Ana DÁvila|40000|", "BRPPSS|11144477735|20120503|Pedro DÁvila|10000|",
               "RPPSS|52998224725|Carlos Titular|8000|", "RPPSS|86288366757|Bruno Souza|125000|", "FIMDmed|"}));
  const std::string wAntes = Bytes(r.Arquivos[0]);
  const auto q = Exporta({30}, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), EncodeDate(2024, 2, 1));
  EXPECT_EQ(Bytes(q.Arquivos[0]), wAntes);
  Confere();
}

TEST_F(ExportacaoDMED, AnoDeReferenciaPeloAnoDeHojeELeiautePorAno) {
  Servico(30, EncodeDate(2023, 3, 10), 60, {"300,00"});
  EXPECT_EQ(Exporta({30}, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), EncodeDate(2024, 2, 1)).AnoRef, 2024);
  EXPECT_EQ(Exporta({30}, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), EncodeDate(2023, 11, 1)).AnoRef, 2023);
  struct TCaso {
    int Ano;
    const char* Id;
  };
  for (const TCaso& c : std::vector<TCaso>{{2013, "D2013L"}, {2014, "S2602K"}, {2015, "S8859L"}, {2016, "L9368Z"},
                                           {2017, "P8915U"}, {2018, "S5830B"}, {2019, ""}, {2024, ""}})
    EXPECT_EQ(TExportacaoDMEDMGR::IdLeiaute(c.Ano), c.Id) << c.Ano;
  EXPECT_EQ(TExportacaoDMEDMGR::ValorDmed(Currency::Parse("1.250,00")), "125000");
}

TEST_F(ExportacaoDMED, FilialSozinhaEEmpresaQueNaoDeclaraSemArquivo) {
  Servico(31, EncodeDate(2023, 9, 1), 61, {"1.250,00"});
  Servico(50, EncodeDate(2023, 9, 1), 61, {"1.250,00"});
  const auto r = Exporta({31, 50}, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), EncodeDate(2024, 2, 1));
  EXPECT_TRUE(r.Arquivos.empty());
  EXPECT_EQ(r.Avisos, (V{"Empresa: 31 - Clínica Saúde & Vida Ltda. 31 é uma filial e deve ser exportada junto com a matriz!",
                         "Empresa: 50 - Clínica Saúde & Vida Ltda. 50 não está configurada para exportar Dmed!"}));
  EXPECT_EQ(r.Mensagens, V{"Nenhum arquivo exportado!"});
}

TEST_F(ExportacaoDMED, MatrizSemContadorRecusadaComALinhaDoMotivo) {
  Servico(30, EncodeDate(2023, 3, 10), 60, {"300,00"});
  Exec("update TEMPRESAS set BDCODCONTYK = null where BDCODEMP = 30");
  const auto r = Exporta({30}, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), EncodeDate(2024, 2, 1));
  EXPECT_TRUE(r.Arquivos.empty());
  EXPECT_EQ(r.Avisos, V{"Empresa: 30 - Clínica Saúde & Vida Ltda. 30 sem contador cadastrado: a Dmed precisa do "
                        "responsável pelo preenchimento (RESPO)."});
}

TEST_F(ExportacaoDMED, ArquivoNaoGravadoNaoDizSucesso) {
  Servico(30, EncodeDate(2023, 3, 10), 60, {"300,00"});
  Servico(40, EncodeDate(2023, 3, 10), 60, {"700,00"});
  fs::create_directory(FPasta / "DMED_0030_2023.txt");
  const auto r = Exporta({30, 40}, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), EncodeDate(2024, 2, 1));
  ASSERT_EQ(r.Arquivos.size(), 1u);
  EXPECT_EQ(fs::path(r.Arquivos[0]).filename().string(), "DMED_0040_2023.txt");
  ASSERT_EQ(r.ComErro.size(), 1u);
  EXPECT_TRUE(r.Mensagens.empty());
}

}  // namespace ExportacaoDMEDTest_
}  // namespace escrita
