#include "import/stock/uExportacoesDBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacoesDBMGR_ {

// The stored tables and the session columns copied into them (BDEDITCHAVE as BDCHAVE).
struct TTabelaExportacao {
  const char* Tabela;
  std::vector<const char*> Colunas;
};
const TTabelaExportacao c1100{"OKA_EMP_TMOVEXP",
                              {"BDCODEMP", "BDCHAVE", "BDORDEMDOCCARGA", "BDCODPAIS", "BDNUMDECLARACAO",
                               "BDDATADECLARACAO", "BDNUMREGISTRO", "BDDATAREGISTRO", "BDNUMCONHECIMENTO",
                               "BDDATACONHECIMENTO", "BDDATAEXP", "BDRELACIONAMENTO", "BDNATEXP", "BDCODTIPO",
                               "BDCODSTATUSLAN", "BDCODUSU", "BDCODUSUINCLU"}};
const TTabelaExportacao c1105{"OKA_EMP_TMOVEXPNFSAI",
                              {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDCODPROD", "BDCHAVELANSAI", "BDMODELO", "BDSERIE",
                               "BDNUMDOC", "BDCHAVENFE", "BDDATAEMISSAO"}};
const TTabelaExportacao c1110{"OKA_EMP_TMOVEXPINDIRETA",
                              {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDORDEMED", "BDNUMMEMO", "BDQUANTIDADE",
                               "BDCODUNIMED", "BDCHAVELANENT", "BDCHAVENFE", "BDCODTER", "BDMODELO", "BDSERIE",
                               "BDNUMDOC", "BDDATAENTRADA"}};

std::string SessaoFisica(const char* prTabela) { return NomeFisico(TDAOFactory::NomeTabelaSessao(prTabela)); }

// The staged row t has no finding in its export (session, company and export key).
void SemAchadoExportacao(TTextoSQL& w) {
  w << "NOT EXISTS (SELECT 1 FROM OKA_INCON_TBLOCO1100 i WHERE i.BDSESSAO = t.BDSESSAO AND "
       "i.BDCODEMP = t.BDCODEMP AND i.BDCHAVE = t.BDCHAVE)";
}

std::string CopiaExportacao(const TTabelaExportacao& prTab, int prSessao) {
  TTextoSQL w("INSERT INTO ");
  w.Identificador(prTab.Tabela) << " (";
  for (size_t i = 0; i < prTab.Colunas.size(); ++i) {
    if (i) w << ", ";
    w.Identificador(prTab.Colunas[i]);
  }
  w << ") SELECT ";
  for (size_t i = 0; i < prTab.Colunas.size(); ++i) {
    if (i) w << ", ";
    w.Identificador(std::string("t.") + (std::string(prTab.Colunas[i]) == "BDCHAVE" ? "BDEDITCHAVE" : prTab.Colunas[i]));
  }
  w << " FROM ";
  w.Identificador(SessaoFisica(prTab.Tabela)) << " t WHERE t.BDSESSAO = " << prSessao
                                              << " AND t.BDEDITCHAVE IS NOT NULL AND ";
  SemAchadoExportacao(w);
  return w.Texto();
}

std::string LimpaExportacao(const char* prTabela, int prSessao, bool prSoComChave) {
  TTextoSQL w("DELETE FROM ");
  w.Identificador(SessaoFisica(prTabela)) << " t WHERE t.BDSESSAO = " << prSessao << " AND ";
  if (prSoComChave) w << "t.BDEDITCHAVE IS NOT NULL AND ";
  SemAchadoExportacao(w);
  return w.Texto();
}

// The documents of the session take the final key of their export.
std::string ChaveDocumentos(const char* prTabela, int prSessao) {
  TTextoSQL w("UPDATE ");
  w.Identificador(SessaoFisica(prTabela)) << " c SET c.BDEDITCHAVE = (SELECT p.BDEDITCHAVE FROM ";
  w.Identificador(SessaoFisica("OKA_EMP_TMOVEXP")) << " p WHERE p.BDSESSAO = " << prSessao
      << " AND p.BDCODEMP = c.BDCODEMP AND p.BDCHAVE = c.BDCHAVE) WHERE c.BDSESSAO = " << prSessao;
  return w.Texto();
}

// The findings of one level of the export, with the review's text.
std::string Achados(int prSessao, int prNivel) {
  TTextoSQL w("SELECT i.BDCODEMP, i.BDSESSAO, i.BDCHAVE AS BDCHAVE, 0 AS BDCHAVENFE, ");
  if (prNivel >= 1) w << "i.BDORDEM, ";
  if (prNivel == 2) w << "i.BDORDEMDED AS BDORDEMED, ";
  w << "i.BDCODINCONSISTENCIA, (";
  if (prNivel == 0) w << "'Lançamento informações de exportação 1100 - Chave ' || i.BDCHAVE || ': '";
  if (prNivel == 1)
    w << "'Lançamento informações de exportação 1105 - Chave: ' || i.BDCHAVE || ' - Ordem1105: ' || i.BDORDEM || ' - '";
  if (prNivel == 2)
    w << "'Lançamento informações de exportação 1110 - Chave: ' || i.BDCHAVE || ' - Ordem1105: ' || i.BDORDEM || "
         "' - Ordem1110: ' || i.BDORDEMDED || ' - '";
  w << " || COALESCE(inco.BDDESCRICAO, '')) AS BDDESCRICAO FROM OKA_INCON_TBLOCO1100 i "
       "LEFT JOIN TINCONSISTENCIAS inco ON (inco.BDID = 0 AND inco.BDCODINCONSISTENCIA = i.BDCODINCONSISTENCIA) "
       "WHERE i.BDSESSAO = "
    << prSessao;
  if (prNivel == 0) w << " AND i.BDORDEM IS NULL";
  if (prNivel == 1) w << " AND i.BDORDEM IS NOT NULL AND i.BDORDEMDED IS NULL";
  if (prNivel == 2) w << " AND i.BDORDEMDED IS NOT NULL";
  w << " ORDER BY 1, 3";
  if (prNivel >= 1) w << ", 5";
  if (prNivel == 2) w << ", 6";
  return w.Texto();
}

void Envia(TDAOFactory* d) {
  if (!d) return;
  if (d->FState == sdInsertDAO || d->FState == sdEditDAO) d->Post();
  d->CommitRetanning();
}

int ValorEdit(const TEdit_Codigo_Search_KVT* e) { return e ? e->GetCodigo() : 0; }

// A document's own confirmation: its rows of exports already keyed and without a finding.
bool ConfirmaDocumentos(TDAOFactory& d, const TTabelaExportacao& prTab) {
  Envia(&d);
  const int s = d.GetSessaoImp();
  return d.Executa_ScriptGravacao({CopiaExportacao(prTab, s), LimpaExportacao(prTab.Tabela, s, true)});
}

}  // namespace uExportacoesDBMGR_

using namespace uExportacoesDBMGR_;

// ---- status history -----------------------------------------------------------------------------

TOKA_EMP_TMOVEXPSTATUSMGR* TOKA_EMP_TMOVEXPSTATUSMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVEXPSTATUSMGR>(prOwner, LigacaoStatus("OKA_EMP_TMOVEXPSTATUS", prCad, tpMemory));
}

// ---- 1100 -----------------------------------------------------------------------------------------

TOKA_EMP_TMOVEXPMGR* TOKA_EMP_TMOVEXPMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                    bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVEXPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVEXP", prCad, prIntegracao, wHuge, "", "TBOKA_EMP_TMOVEXP", 2000));
  if (wHuge) {
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->SetCriarNodoTreeView(true);
    w->SetDescricaoTreeViewImportacao("Informações sobre exportações");
    w->SetFieldsContainerName("FCMOVEXP1100");
  }
  w->FOKA_EMP_TMOVSTATUS = TOKA_EMP_TMOVEXPSTATUSMGR::CreateMgr(w, prCad);
  return w;
}

bool TOKA_EMP_TMOVEXPMGR::Inicializa() {
  TOKA_EMP_TMOVEXP::Inicializa();
  FOKA_EMP_TMOVSTATUS = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVEXPMGR::GetChaveMovEXP_Integracao(int prEmpresa, int prTotalRegistro) {
  TYKMetodosClient c(&Conexao());
  return c.GetChaveMovExp_Integracao(prEmpresa, prTotalRegistro) - prTotalRegistro + 1;
}

void TOKA_EMP_TMOVEXPMGR::GetConsulta(const TFiltroExportacao& prFiltro) {
  TTextoSQL w("SELECT mov.* FROM OKA_EMP_TMOVEXP mov");
  TTextoSQL wOnde;
  if (prFiltro.CodEmp > 0) wOnde.Condicao(TTextoSQL("mov.BDCODEMP = ") << prFiltro.CodEmp);
  if (prFiltro.Chave > 0) wOnde.Condicao(TTextoSQL("mov.BDCHAVE = ") << prFiltro.Chave);
  if (prFiltro.DataIni.Value > 0) wOnde.Condicao(TTextoSQL("mov.BDDATAEXP >= ").Data(prFiltro.DataIni));
  if (prFiltro.DataFim.Value > 0) wOnde.Condicao(TTextoSQL("mov.BDDATAEXP <= ").Data(prFiltro.DataFim));
  if (!wOnde.Vazio()) w << " " << wOnde;
  w << " ORDER BY mov.BDCODEMP, mov.BDCHAVE DESC";
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVEXPMGR::AdicionarListaDAOConsulta() {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (!wLista) return;
  for (int i = 0; i < wLista->Count(); ++i)
    if (wLista->Items(i)->ClassName() == ClassName()) return;
  wLista->Add(this);
}

void TOKA_EMP_TMOVEXPMGR::SetDaosDocumentos(TDAOFactory* prDao1105, TDAOFactory* prDao1110) {
  FDao1105 = prDao1105;
  FDao1110 = prDao1110;
}

bool TOKA_EMP_TMOVEXPMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVEXP::GravaTemporarioNaBase();
  Envia(this);
  Envia(FDao1105);
  Envia(FDao1110);
  const int s = GetSessaoImp();
  std::vector<std::string> wScript;
  // Per company, a block of the server's keys for the exports without a finding, in session order.
  const std::string wTabela = SessaoFisica("OKA_EMP_TMOVEXP");
  TTextoSQL wConta("SELECT t.BDCODEMP, COUNT(*) FROM ");
  wConta.Identificador(wTabela) << " t WHERE t.BDSESSAO = " << s
                               << " AND t.BDEDITCHAVE IS NULL AND t.BDCODEMP IS NOT NULL AND ";
  SemAchadoExportacao(wConta);
  wConta << " GROUP BY t.BDCODEMP";
  try {
    for (auto& l : Conexao().ConsultaSQL(wConta.Texto())) {
      const int wEmp = static_cast<int>(l[0].AsInt64Def());
      const int wQtd = static_cast<int>(l[1].AsInt64Def());
      const int wPrimeira = GetChaveMovEXP_Integracao(wEmp, wQtd);
      TTextoSQL w("EXECUTE BLOCK AS DECLARE VARIABLE K INTEGER = ");
      w << wPrimeira << "; DECLARE VARIABLE C INTEGER; BEGIN FOR SELECT t.BDCHAVE FROM ";
      w.Identificador(wTabela) << " t WHERE t.BDSESSAO = " << s << " AND t.BDCODEMP = " << wEmp
                               << " AND t.BDEDITCHAVE IS NULL AND ";
      SemAchadoExportacao(w);
      w << " ORDER BY t.BDCHAVE INTO :C DO BEGIN UPDATE ";
      w.Identificador(wTabela) << " SET BDEDITCHAVE = :K WHERE BDSESSAO = " << s << " AND BDCODEMP = " << wEmp
                               << " AND BDCHAVE = :C; K = K + 1; END END";
      wScript.push_back(w.Texto());
    }
  } catch (const Exception& e) {
    FErroGravacao = e.Message();
    return false;
  }
  if (FDao1105) wScript.push_back(ChaveDocumentos("OKA_EMP_TMOVEXPNFSAI", FDao1105->GetSessaoImp()));
  if (FDao1110) wScript.push_back(ChaveDocumentos("OKA_EMP_TMOVEXPINDIRETA", FDao1110->GetSessaoImp()));
  wScript.push_back(CopiaExportacao(c1100, s));
  if (FDao1105) wScript.push_back(CopiaExportacao(c1105, FDao1105->GetSessaoImp()));
  if (FDao1110) wScript.push_back(CopiaExportacao(c1110, FDao1110->GetSessaoImp()));
  if (FDao1110) wScript.push_back(LimpaExportacao("OKA_EMP_TMOVEXPINDIRETA", FDao1110->GetSessaoImp(), true));
  if (FDao1105) wScript.push_back(LimpaExportacao("OKA_EMP_TMOVEXPNFSAI", FDao1105->GetSessaoImp(), true));
  wScript.push_back(LimpaExportacao("OKA_EMP_TMOVEXP", s, true));
  return Executa_ScriptGravacao(wScript);
}

void TOKA_EMP_TMOVEXPMGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVEXP::GetInconsistenciaHugeFile(prLista);
  if (!GetHugeFileForTpIntegracao()) return;
  Envia(this);
  Envia(FDao1105);
  Envia(FDao1110);
  TYKMetodosClient c(&Conexao());
  c.SetInconsistenciasBloco1100(GetSessaoImp(), GetSessaoTable("TCADPRO_VINCMGR"));
}

std::string TOKA_EMP_TMOVEXPMGR::GetDeleteHugeFileForTpIntegracao() {
  return LimpaExportacao("OKA_EMP_TMOVEXP", GetSessaoImp(), false);
}

std::string TOKA_EMP_TMOVEXPMGR::GetSQLInconsistencias() { return Achados(GetSessaoImp(), 0); }

// ---- 1105 -----------------------------------------------------------------------------------------

TOKA_EMP_TMOVEXPNFSAIMGR* TOKA_EMP_TMOVEXPNFSAIMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                              bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVEXPNFSAIMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVEXPNFSAI", prCad, prIntegracao, wHuge, "", "TBOKA_EMP_TMOVEXPNFSAI", 2000));
  if (wHuge) {
    w->SetFieldsContainerName("FCMOVEXP1105");
    w->SetTipoAgregacaoTreeView(2);
  } else {
    w->FOKA_EMP_TMOVEXPINDIRETA = TOKA_EMP_TMOVEXPINDIRETAMGR::CreateMgr(w, prCad, prIntegracao, false, false);
    w->AddAggregateDAO(w->FOKA_EMP_TMOVEXPINDIRETA);
  }
  return w;
}

bool TOKA_EMP_TMOVEXPNFSAIMGR::Inicializa() {
  TOKA_EMP_TMOVEXPNFSAI::Inicializa();
  FOKA_EMP_TMOVEXPINDIRETA = nullptr;
  FCodEmp = FChave = FOrdem = FChaveLanSai = nullptr;
  return true;
}

int TOKA_EMP_TMOVEXPNFSAIMGR::GetChaveMovEXPNFSAI_Integracao(int prEmpresa, int prChave, int prTotalRegistro) {
  TYKMetodosClient c(&Conexao());
  return c.GetChaveMovExpNFSAI_Integracao(prEmpresa, prChave, prTotalRegistro);
}

void TOKA_EMP_TMOVEXPNFSAIMGR::GetConsulta(int prCodEmp, int prChave) {
  TTextoSQL w("SELECT mov.* FROM OKA_EMP_TMOVEXPNFSAI mov WHERE mov.BDCODEMP = ");
  w << prCodEmp << " AND mov.BDCHAVE = " << prChave << " ORDER BY mov.BDORDEM";
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVEXPNFSAIMGR::AdicionarListaDAOConsulta() {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (!wLista) return;
  for (int i = 0; i < wLista->Count(); ++i)
    if (wLista->Items(i)->ClassName() == ClassName()) return;
  wLista->Add(this);
}

void TOKA_EMP_TMOVEXPNFSAIMGR::SetEdCodEmp(TEdit_Codigo_Search_KVT* prEdit) {
  FCodEmp = prEdit;
  if (FOKA_EMP_TMOVEXPINDIRETA) FOKA_EMP_TMOVEXPINDIRETA->SetCodEmp(prEdit);
}
void TOKA_EMP_TMOVEXPNFSAIMGR::SetEdChave(TEdit_Codigo_Search_KVT* prEdit) {
  FChave = prEdit;
  if (FOKA_EMP_TMOVEXPINDIRETA) FOKA_EMP_TMOVEXPINDIRETA->SetChave(prEdit);
}
void TOKA_EMP_TMOVEXPNFSAIMGR::SetEdOrdem(TEdit_Codigo_Search_KVT* prEdit) {
  FOrdem = prEdit;
  if (FOKA_EMP_TMOVEXPINDIRETA) FOKA_EMP_TMOVEXPINDIRETA->SetOrdem(prEdit);
}

namespace uExportacoesDBMGR_ {

// The product of each product line of an outgoing entry, in line order.
std::vector<int> ProdutosDaSaida(TConexaoBanco& prCon, int prCodEmp, int prChave) {
  TTextoSQL w("SELECT p.BDCODPROD FROM OKA_EMP_TMOVPROSAI p WHERE p.BDCODEMP = ");
  w << prCodEmp << " AND p.BDCHAVE = " << prChave << " ORDER BY p.BDORDEM, p.BDORDEMPRO";
  std::vector<int> r;
  for (auto& l : prCon.ConsultaSQL(w.Texto())) r.push_back(static_cast<int>(l[0].AsInt64Def()));
  return r;
}

}  // namespace uExportacoesDBMGR_

int TOKA_EMP_TMOVEXPNFSAIMGR::getFirstProdNota() {
  const auto w = ProdutosDaSaida(Conexao(), ValorEdit(FCodEmp), ValorEdit(FChaveLanSai));
  return w.empty() ? 0 : w.front();
}

void TOKA_EMP_TMOVEXPNFSAIMGR::LancaProdutosNota(int prNovaChave) {
  const int wEmp = ValorEdit(FCodEmp);
  const int wSaida = ValorEdit(FChaveLanSai);
  const auto wProdutos = ProdutosDaSaida(Conexao(), wEmp, wSaida);
  // The first line is the export's own product (getFirstProdNota); only the further ones post.
  if (wProdutos.size() < 2) return;
  const int wChave = ValorEdit(FChave) > 0 ? ValorEdit(FChave) : prNovaChave;
  for (size_t i = 1; i < wProdutos.size(); ++i) {
    Append();
    SetCODEMP(wEmp);
    SetCHAVE(wChave);
    SetORDEM(GetChaveMovEXPNFSAI_Integracao(wEmp, wChave, 1));
    SetCODPROD(wProdutos[i]);
    SetCHAVELANSAI(wSaida);
    Post();
    CommitRetanning();
  }
  MessageDlgKVT("Produtos lançados com sucesso!", mtInformation, {mbOK}, 0);
}

bool TOKA_EMP_TMOVEXPNFSAIMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVEXPNFSAI::GravaTemporarioNaBase();
  return ConfirmaDocumentos(*this, c1105);
}

std::string TOKA_EMP_TMOVEXPNFSAIMGR::GetDeleteHugeFileForTpIntegracao() {
  return LimpaExportacao("OKA_EMP_TMOVEXPNFSAI", GetSessaoImp(), false);
}

std::string TOKA_EMP_TMOVEXPNFSAIMGR::GetSQLInconsistencias() { return Achados(GetSessaoImp(), 1); }

// ---- 1110 -----------------------------------------------------------------------------------------

TOKA_EMP_TMOVEXPINDIRETAMGR* TOKA_EMP_TMOVEXPINDIRETAMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prMemoria,
                                                                    bool prIntegracao, bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  TLigacaoTabela l;
  if (prIntegracao)
    l = LigacaoTabela("OKA_EMP_TMOVEXPINDIRETA", false, true, wHuge, "", "TBOKA_EMP_TMOVEXPINDIRETA", 2000);
  else if (prCad || prMemoria)
    l = LigacaoTabela("OKA_EMP_TMOVEXPINDIRETA", prCad, false, false, "BDORDEMED", "TBOKA_EMP_TMOVEXPINDIRETA");
  else
    l = LigacaoTabela("OKA_EMP_TMOVEXPINDIRETA", false, false, false, "", "TBOKA_EMP_TMOVEXPINDIRETA");
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVEXPINDIRETAMGR>(prOwner, l);
  if (wHuge) {
    w->SetFieldsContainerName("FCMOVEXP1110");
    w->SetTipoAgregacaoTreeView(2);
  }
  return w;
}

bool TOKA_EMP_TMOVEXPINDIRETAMGR::Inicializa() {
  TOKA_EMP_TMOVEXPINDIRETA::Inicializa();
  FCodEmp = FChave = FOrdem = FChaveEnt = nullptr;
  FChaveNFe = nullptr;
  return true;
}

std::string TOKA_EMP_TMOVEXPINDIRETAMGR::getChaveNFe() {
  TTextoSQL w("SELECT FIRST 1 BDCHAVENFE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = ");
  w << ValorEdit(FCodEmp) << " AND BDCHAVE = " << ValorEdit(FChaveEnt);
  auto l = Conexao().ConsultaSQL(w.Texto());
  return l.empty() || l[0][0].IsNull() ? std::string() : l[0][0].AsString();
}

void TOKA_EMP_TMOVEXPINDIRETAMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrOperacaoExpIndiretaReg1110", prSender,
                                      {TObjetoTela(this), TObjetoTela(FCodEmp), TObjetoTela(FChave), TObjetoTela(FOrdem)});
}

void TOKA_EMP_TMOVEXPINDIRETAMGR::ShowGridImportacao(TComponent* prSender, TDAOFactory* prDaoTerceiro) {
  if (IsEmpty()) {
    MessageDlgKVT("Não há dados a serem importados!", mtInformation, {mbOK}, 0);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_OperacaoExpIndiretaReg1110", prSender,
                                      {TObjetoTela(this), TObjetoTela(prDaoTerceiro)});
}

void TOKA_EMP_TMOVEXPINDIRETAMGR::Click1110(TComponent* prSender, TDAOFactory* prDAOMaster, TDAOFactory* prDaoTerceiro) {
  TOKA_EMP_TMOVEXPINDIRETAMGR* w = nullptr;
  if (prDAOMaster) {
    w = dynamic_cast<TOKA_EMP_TMOVEXPINDIRETAMGR*>(prDAOMaster);
    if (!w)
      w = dynamic_cast<TOKA_EMP_TMOVEXPINDIRETAMGR*>(
          TUtilImportacao_Padrao_Treeview::GetDAOAgregado(prDAOMaster, "TOKA_EMP_TMOVEXPINDIRETAMGR"));
  }
  if (!w || prDAOMaster->IsEmpty()) {
    MessageDlgKVT("Não há dados a serem importados!", mtInformation, {mbOK}, 0);
    return;
  }
  if (w != prDAOMaster && w->GetHugeFileForTpIntegracao()) {
    // The document's rows of the session, by the master's current row.
    w->CommitRetanning();
    TTextoSQL q("SELECT * FROM ");
    q.Identificador(SessaoFisica("OKA_EMP_TMOVEXPINDIRETA"))
        << " WHERE BDSESSAO = " << w->GetSessaoImp() << " AND BDCODEMP = " << prDAOMaster->CampoInteiro("BDCODEMP")
        << " AND BDCHAVE = " << prDAOMaster->CampoInteiro("BDCHAVE") << " AND BDORDEM = "
        << prDAOMaster->CampoInteiro("BDORDEM") << " ORDER BY BDORDEMED";
    w->CommandText(q.Texto());
  }
  w->ShowGridImportacao(prSender, prDaoTerceiro);
}

bool TOKA_EMP_TMOVEXPINDIRETAMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVEXPINDIRETA::GravaTemporarioNaBase();
  return ConfirmaDocumentos(*this, c1110);
}

std::string TOKA_EMP_TMOVEXPINDIRETAMGR::GetDeleteHugeFileForTpIntegracao() {
  return LimpaExportacao("OKA_EMP_TMOVEXPINDIRETA", GetSessaoImp(), false);
}

std::string TOKA_EMP_TMOVEXPINDIRETAMGR::GetSQLInconsistencias() { return Achados(GetSessaoImp(), 2); }

}  // namespace escrita
