#include "import/stock/uBlocoKDBMGR.h"
#include "import/stock/uProducaoConjuntaDBMGR.h"

#include <memory>
#include <set>

#include "core/uOKA_BASE_TTABCODPOSDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uBlocoKDBMGR_ {

// ", "-separated column names, each prefixed with prAlias and "." when given.
void Colunas(TTextoSQL& w, const std::vector<const char*>& prColunas, const char* prAlias) {
  bool wPrimeira = true;
  for (const char* c : prColunas) {
    if (!wPrimeira) w << ", ";
    wPrimeira = false;
    w.Identificador(prAlias ? std::string(prAlias) + "." + c : std::string(c));
  }
}

// The staged row t has no finding of its session and company on its key (a child: its parent's).
void SemAchado(TTextoSQL& w, const TMembroBlocoK& m) {
  w << "NOT EXISTS (SELECT 1 FROM OKA_INCON_TMOVBLOCOK i WHERE i.BDSESSAO = t.BDSESSAO AND "
       "i.BDCODEMP = t.BDCODEMP AND (";
  bool wPrimeira = true;
  for (const auto& f : m.Faces) {
    if (!wPrimeira) w << " OR ";
    wPrimeira = false;
    w.Identificador(std::string("i.") + f.ColunaChave) << " = t.BDCHAVE";
  }
  w << "))";
}

std::string TabelaSessao(TDAOFactory& d) { return NomeFisico(d.GetTableName()); }

std::string Insercao(TDAOFactory& d, const TMembroBlocoK& m, int prSessao) {
  TTextoSQL w("INSERT INTO ");
  w.Identificador(m.Tabela) << " (";
  Colunas(w, m.Destino, nullptr);
  w << ") SELECT ";
  Colunas(w, m.Origem, "t");
  w << " FROM ";
  w.Identificador(TabelaSessao(d)) << " t WHERE t.BDSESSAO = " << prSessao << " AND ";
  SemAchado(w, m);
  return w.Texto();
}

std::string Exclusao(TDAOFactory& d, const TMembroBlocoK& m, int prSessao) {
  TTextoSQL w("DELETE FROM ");
  w.Identificador(TabelaSessao(d)) << " t WHERE t.BDSESSAO = " << prSessao << " AND ";
  SemAchado(w, m);
  return w.Texto();
}

// BDEDITCHAVE of the header rows of session prSessao without one and without a finding: per
// company a block of the server's keys, given in the order of the session keys.
template <class F>
void Chaves(TDAOFactory& d, const TMembroBlocoK& m, int prSessao, F prReserva, std::vector<std::string>& prScript) {
  const std::string wTabela = TabelaSessao(d);
  TTextoSQL wConta("SELECT t.BDCODEMP, COUNT(*) FROM ");
  wConta.Identificador(wTabela) << " t WHERE t.BDSESSAO = " << prSessao
                               << " AND t.BDEDITCHAVE IS NULL AND t.BDCODEMP IS NOT NULL AND ";
  SemAchado(wConta, m);
  wConta << " GROUP BY t.BDCODEMP";
  for (auto& l : d.Conexao().ConsultaSQL(wConta.Texto())) {
    const int wEmp = static_cast<int>(l[0].AsInt64Def());
    const int wQtd = static_cast<int>(l[1].AsInt64Def());
    if (wQtd <= 0) continue;
    const int wMaior = prReserva(wEmp, wQtd);
    if (wMaior < wQtd)
      throw Exception(std::string("O servidor não reservou chaves para ") + d.GetDescricaoTreeViewImportacao() +
                      " da empresa " + std::to_string(wEmp) + ".");
    TTextoSQL w("EXECUTE BLOCK AS DECLARE VARIABLE K INTEGER = ");
    w << (wMaior - wQtd + 1) << "; DECLARE VARIABLE C INTEGER; BEGIN FOR SELECT t.BDCHAVE FROM ";
    w.Identificador(wTabela) << " t WHERE t.BDSESSAO = " << prSessao << " AND t.BDCODEMP = " << wEmp
                             << " AND t.BDEDITCHAVE IS NULL AND ";
    SemAchado(w, m);
    w << " ORDER BY t.BDCHAVE INTO :C DO BEGIN UPDATE ";
    w.Identificador(wTabela) << " SET BDEDITCHAVE = :K WHERE BDSESSAO = " << prSessao << " AND BDCODEMP = " << wEmp
                             << " AND BDCHAVE = :C; K = K + 1; END END";
    prScript.push_back(w.Texto());
  }
}

// The children of session prSessaoFilho take the key of their parent of session prSessaoPai.
std::string ChavesFilhos(TDAOFactory& prPai, int prSessaoPai, TDAOFactory& prFilho, int prSessaoFilho) {
  TTextoSQL w("UPDATE ");
  w.Identificador(TabelaSessao(prFilho)) << " c SET c.BDEDITCHAVE = (SELECT p.BDEDITCHAVE FROM ";
  w.Identificador(TabelaSessao(prPai)) << " p WHERE p.BDSESSAO = " << prSessaoPai
                                       << " AND p.BDCODEMP = c.BDCODEMP AND p.BDCHAVE = c.BDCHAVE) WHERE c.BDSESSAO = "
                                       << prSessaoFilho;
  return w.Texto();
}

// Marks the session rows held back by a finding (1) and the others (0).
void MarcaRetidos(TDAOFactory& d, const TMembroBlocoK& m, int prSessao) {
  if (!d.FindField("BDINCONSISTENTE")) return;
  TTextoSQL w("UPDATE ");
  w.Identificador(TabelaSessao(d)) << " t SET t.BDINCONSISTENTE = CASE WHEN ";
  SemAchado(w, m);
  w << " THEN 0 ELSE 1 END WHERE t.BDSESSAO = " << prSessao;
  d.Conexao().ExecSQL(w.Texto());
}

// The run's participants prParticipantes as "digits|registration" (the registration in digits,
// empty when blank or "ISENTO"), each also under "digits|" for the lines that name no registration.
std::set<std::string> DocumentosParticipantes(TDAOFactory& prParticipantes) {
  std::set<std::string> w;
  TField* wDoc = prParticipantes.FindField("BDCGCTER");
  TField* wIE = prParticipantes.FindField("BDIETER");
  if (!wDoc || prParticipantes.IsEmpty()) return w;
  const int wAtual = prParticipantes.GetRecNo();
  for (prParticipantes.First(); !prParticipantes.Eof(); prParticipantes.Next()) {
    const std::string d = SoNumeros(wDoc->AsString());
    if (d.empty()) continue;
    w.insert(d + "|");
    const std::string ie = wIE ? UpperCase(SoNumeros(wIE->AsString())) : std::string();
    if (!ie.empty()) w.insert(d + "|" + ie);
  }
  if (wAtual > 0) prParticipantes.SetRecNo(wAtual);
  return w;
}

// The findings 2602 (participant not found) of the session rows whose CNPJ/CPF and registration
// are those of a participant the run knows are removed: that participant is new in the file and
// is stored by the same confirmation, which links the line to it.
void LiberaParticipantesDaImportacao(TDAOFactory& d, const TMembroBlocoK& m, int prSessao,
                                     TDAOFactory* prParticipantes) {
  if (!prParticipantes) return;
  const std::string wColuna = std::string("i.") + m.Faces.front().ColunaChave;
  TTextoSQL w("SELECT t.BDCODEMP, t.BDCHAVE, t.BDCNPJ, t.BDIETER FROM ");
  w.Identificador(TabelaSessao(d)) << " t JOIN OKA_INCON_TMOVBLOCOK i ON (i.BDSESSAO = t.BDSESSAO AND "
                                      "i.BDCODEMP = t.BDCODEMP AND ";
  w.Identificador(wColuna) << " = t.BDCHAVE) WHERE t.BDSESSAO = " << prSessao
                           << " AND i.BDCODINCONSISTENCIA = 2602 AND t.BDALTCODTER IS NULL";
  const auto wLinhas = d.Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return;
  const std::set<std::string> wConhecidos = DocumentosParticipantes(*prParticipantes);
  for (const auto& l : wLinhas) {
    const std::string wDoc = SoNumeros(l[2].AsStringDef());
    const std::string wIE = UpperCase(Trim(l[3].AsStringDef()));
    const std::string wIEDig = wIE == "ISENTO" ? std::string() : SoNumeros(wIE);
    if (wDoc.empty() || !wConhecidos.count(wDoc + "|" + wIEDig)) continue;
    TTextoSQL x("DELETE FROM OKA_INCON_TMOVBLOCOK i WHERE i.BDSESSAO = ");
    x << prSessao << " AND i.BDCODEMP = " << static_cast<int>(l[0].AsInt64Def()) << " AND i.BDCODINCONSISTENCIA = 2602 AND ";
    x.Identificador(wColuna) << " = " << static_cast<int>(l[1].AsInt64Def());
    d.Conexao().ExecSQL(x.Texto());
  }
}

// Before a possession member is confirmed: the lines still without participant take the one now
// registered under their CNPJ/CPF and registration (the run's new participants are stored by then);
// a line of possession 1 or 2 that still has none is held back with its finding 2602 again.
void VinculaParticipantesNaConfirmacao(TDAOFactory& d, const TMembroBlocoK& m, int prSessao) {
  const std::string wTabela = TabelaSessao(d);
  TTextoSQL u("UPDATE ");
  u.Identificador(wTabela) << " t SET t.BDALTCODTER = FN_BLOCOK_PARTICIPANTE(t.BDCNPJ, t.BDIETER) WHERE t.BDSESSAO = "
                           << prSessao << " AND t.BDALTCODTER IS NULL";
  d.Conexao().ExecSQL(u.Texto());
  const std::string wColuna = m.Faces.front().ColunaChave;
  TTextoSQL w("INSERT INTO OKA_INCON_TMOVBLOCOK (BDCODEMP, BDSESSAO, BDCODINCONSISTENCIA, ");
  w.Identificador(wColuna) << ") SELECT t.BDCODEMP, t.BDSESSAO, 2602, t.BDCHAVE FROM ";
  w.Identificador(wTabela) << " t JOIN OKA_BASE_TTABCODPOS p ON (p.BDCODPOSSE = t.BDCODPOSSE) WHERE t.BDSESSAO = "
                           << prSessao << " AND TRIM(p.BDCODPOSSEEX) IN ('1', '2') AND t.BDALTCODTER IS NULL AND "
                              "NOT EXISTS (SELECT 1 FROM OKA_INCON_TMOVBLOCOK i WHERE i.BDSESSAO = t.BDSESSAO AND "
                              "i.BDCODEMP = t.BDCODEMP AND i.BDCODINCONSISTENCIA = 2602 AND ";
  w.Identificador(std::string("i.") + wColuna) << " = t.BDCHAVE)";
  d.Conexao().ExecSQL(w.Texto());
}

// The typed filter of a consultation on alias prAlias (month column prRef).
void Filtro(TTextoSQL& w, const char* prAlias, const char* prRef, const TFiltroBlocoK& f) {
  TTextoSQL wOnde;
  const std::string a(prAlias);
  if (f.CodEmp > 0) wOnde.Condicao(TTextoSQL().Identificador(a + ".BDCODEMP") << " = " << f.CodEmp);
  if (f.Chave > 0) wOnde.Condicao(TTextoSQL().Identificador(a + ".BDCHAVE") << " = " << f.Chave);
  if (prRef && f.RefIni > 0) wOnde.Condicao(TTextoSQL().Identificador(a + "." + prRef) << " >= " << f.RefIni);
  if (prRef && f.RefFim > 0) wOnde.Condicao(TTextoSQL().Identificador(a + "." + prRef) << " <= " << f.RefFim);
  if (!wOnde.Vazio()) w << " " << wOnde;
  w << " ORDER BY ";
  w.Identificador(a + ".BDCODEMP") << ", ";
  w.Identificador(a + ".BDCHAVE");
}

// The rows of a child table under one header, with the item's description.
void ConsultaFilho(TDAOFactory& d, const char* prTabela, const char* prProduto, int prCodEmp, int prChave) {
  TTextoSQL w("SELECT f.*, p.BDDESCPROD, CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED FROM ");
  w.Identificador(prTabela) << " f LEFT JOIN TCADPRO_VINC p ON (p.BDCODEMP = f.BDCODEMP AND p.BDCODPROD = CAST(";
  w.Identificador(std::string("f.") + prProduto) << " AS VARCHAR(60))) WHERE f.BDCODEMP = " << prCodEmp
                                                 << " AND f.BDCHAVE = " << prChave << " ORDER BY f.BDORDEM";
  d.CommandText(w.Texto());
}

// The manager that owns a child, when it is a block K header staged in a session.
TDAOFactory* CabecalhoDe(TDAOFactory& prFilho) {
  auto* w = dynamic_cast<TDAOFactory*>(prFilho.Owner());
  return w && dynamic_cast<TMembroBlocoKMGR*>(w) && w->GetHugeFileForTpIntegracao() ? w : nullptr;
}

}  // namespace uBlocoKDBMGR_

using namespace uBlocoKDBMGR_;

// ---- shared behaviour ---------------------------------------------------------------------------

template <class TBase>
std::vector<std::string> TBlocoKMGRPadrao<TBase>::ScriptConfirmacao() {
  const TMembroBlocoK& m = Membro();
  const int wSessao = SessaoGravacao();
  if (this->FState == sdInsertDAO || this->FState == sdEditDAO) this->Post();
  this->CommitRetanning();
  std::vector<std::string> w;
  if (m.Filho) {
    // Alone (its header is not staged): the rows whose parent has no finding, with their keys.
    w.push_back(Insercao(*this, m, wSessao));
    w.push_back(Exclusao(*this, m, wSessao));
    return w;
  }
  if (PosseComParticipante()) VinculaParticipantesNaConfirmacao(*this, m, wSessao);
  // The children staged with the header: sent, then keyed, copied and cleared with it.
  std::vector<std::pair<TDAOFactory*, TMembroBlocoKMGR*>> wFilhos;
  for (TDAOFactory* f : FilhosBlocoK()) {
    auto* wMembroFilho = dynamic_cast<TMembroBlocoKMGR*>(f);
    if (!f || !wMembroFilho || !f->GetHugeFileForTpIntegracao()) continue;
    if (f->FState == sdInsertDAO || f->FState == sdEditDAO) f->Post();
    f->CommitRetanning();
    wFilhos.emplace_back(f, wMembroFilho);
  }
  Chaves(*this, m, wSessao, [this](int e, int q) { return ReservaChaves(e, q); }, w);
  for (auto& [f, mf] : wFilhos) w.push_back(ChavesFilhos(*this, wSessao, *f, mf->SessaoGravacao()));
  w.push_back(Insercao(*this, m, wSessao));
  for (auto& [f, mf] : wFilhos) {
    w.push_back(Insercao(*f, mf->Membro(), mf->SessaoGravacao()));
    w.push_back(Exclusao(*f, mf->Membro(), mf->SessaoGravacao()));
  }
  w.push_back(Exclusao(*this, m, wSessao));
  return w;
}

template <class TBase>
bool TBlocoKMGRPadrao<TBase>::GravaTemporarioNaBase() {
  if (!this->GetHugeFileForTpIntegracao()) return TBase::GravaTemporarioNaBase();
  if (Membro().Filho)
    if (TDAOFactory* wCab = CabecalhoDe(*this))
      return this->Executa_ScriptGravacao(dynamic_cast<TMembroBlocoKMGR*>(wCab)->ScriptConfirmacao());
  return this->Executa_ScriptGravacao(ScriptConfirmacao());
}

template <class TBase>
std::string TBlocoKMGRPadrao<TBase>::GetDeleteHugeFileForTpIntegracao() {
  return Exclusao(*this, Membro(), SessaoGravacao());
}

template <class TBase>
std::string TBlocoKMGRPadrao<TBase>::GetSQLInconsistencias() {
  const TMembroBlocoK& m = Membro();
  TTextoSQL w;
  bool wPrimeira = true;
  for (const auto& f : m.Faces) {
    if (!wPrimeira) w << " UNION ALL ";
    wPrimeira = false;
    const std::string c = std::string("i.") + f.ColunaChave;
    w << "SELECT i.BDCODEMP, i.BDSESSAO, ";
    w.Identificador(c) << " AS BDCHAVE, ";
    if (m.Filho) w.Identificador(std::string("i.") + f.ColunaOrdem) << " AS BDORDEM, ";
    w << "i.BDCODINCONSISTENCIA, (";
    w.Literal(f.Rotulo) << " || ";
    w.Identificador(c);
    if (m.Filho) {
      w << " || ";
      w.Literal(f.SeparadorOrdem) << " || ";
      w.Identificador(std::string("i.") + f.ColunaOrdem);
    }
    w << " || ': ' || COALESCE(inco.BDDESCRICAO, '')) AS BDDESCRICAO FROM OKA_INCON_TMOVBLOCOK i "
         "LEFT JOIN TINCONSISTENCIAS inco ON (inco.BDID = 0 AND inco.BDCODINCONSISTENCIA = i.BDCODINCONSISTENCIA) "
         "WHERE i.BDSESSAO = "
      << SessaoGravacao() << " AND ";
    w.Identificador(c) << " IS NOT NULL";
    if (f.ColunaOrdem) {
      w << " AND ";
      w.Identificador(std::string("i.") + f.ColunaOrdem);
      if (m.Filho)
        w << " IS NOT NULL";
      else
        w << " IS NULL";
    }
  }
  w << " ORDER BY 1, 3";
  return w.Texto();
}

template <class TBase>
void TBlocoKMGRPadrao<TBase>::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TBase::GetInconsistenciaHugeFile(prLista);
  if (Membro().Filho || !this->GetHugeFileForTpIntegracao()) return;
  this->CommitRetanning();
  const std::vector<TDAOFactory*> wFilhos = FilhosBlocoK();
  for (TDAOFactory* f : wFilhos)
    if (f->GetHugeFileForTpIntegracao()) f->CommitRetanning();
  const int wSessao = SessaoGravacao();
  TYKMetodosClient wCliente(&this->Conexao());
  wCliente.VincularProdutosBlocoK(wSessao, this->GetSessaoTable("TCADPRO_VINCMGR"));
  ValidaSessao(wCliente, wSessao);
  if (PosseComParticipante()) LiberaParticipantesDaImportacao(*this, Membro(), wSessao, FParticipantesImportacao);
  MarcaRetidos(*this, Membro(), wSessao);
  for (TDAOFactory* f : wFilhos)
    if (auto* wMembroFilho = dynamic_cast<TMembroBlocoKMGR*>(f); wMembroFilho && f->GetHugeFileForTpIntegracao())
      MarcaRetidos(*f, wMembroFilho->Membro(), wMembroFilho->SessaoGravacao());
}

template <class TBase>
void TBlocoKMGRPadrao<TBase>::AdicionaNaListaConsulta(bool prComSessao) {
  TObjListaDAOConsulta* wLista = this->GetObjListaDaoConsulta();
  if (!wLista) return;
  const bool wSessao = prComSessao && this->GetHugeFileForTpIntegracao();
  for (int i = 0; i < wLista->Count(); ++i) {
    TDAOFactory* d = wLista->Items(i);
    if (d->ClassName() == this->ClassName() && (!wSessao || d->GetSessaoImp() > 0)) return;
  }
  wLista->Add(this);
}

template <class TBase>
void TBlocoKMGRPadrao<TBase>::ConfiguraImportacao(const char* prCaption, const char* prContainer, bool prNodo,
                                                  bool prSessaoPropria) {
  if (prNodo) this->SetCriarNodoTreeView(true);
  if (prCaption) this->SetDescricaoTreeViewImportacao(prCaption);
  this->SetFieldsContainerName(prContainer);
  if (prSessaoPropria && this->GetHugeFileForTpIntegracao()) this->SetSessaoImp(this->GetSessaoHugeFile());
}

template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK200>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVESTOQUEK220>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK230_K250>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVOSINSUMOSK235_K255>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK210>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK215>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK260>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK265>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK270>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK275>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK280>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVK290_K300>;
template class TBlocoKMGRPadrao<TOKA_EMP_TMOVINSUMOK290_K300>;

namespace uBlocoKDBMGR_ {

// A manager of class T over table prTabela: session table with both import flags (packets of 4000).
template <class T>
T* Cria(TComponent* prOwner, const char* prTabela, bool prCad, bool prIntegracao, bool prHuge) {
  const bool wHuge = prIntegracao && prHuge;
  return CriaMgrTabela<T>(prOwner, LigacaoTabela(prTabela, prCad, prIntegracao, wHuge, "",
                                                 std::string("tb") + prTabela, 4000));
}

template <class T>
T* CriaFirst0(TComponent* prOwner, const char* prTabela, bool prCad) {
  TLigacaoTabela l = LigacaoTabela(prTabela, prCad, false, false, "", std::string("tb") + prTabela);
  l.TypePost = tpFirst0;
  return CriaMgrTabela<T>(prOwner, l);
}

// A child created by its header: staged on the header's session, aggregation 2.
void ConfiguraFilho(TDAOFactory& prFilho, const char* prContainer) {
  if (!prFilho.GetHugeFileForTpIntegracao()) return;
  prFilho.SetTipoAgregacaoTreeView(2);
  prFilho.SetFieldsContainerName(prContainer);
  if (auto* wDono = dynamic_cast<TDAOFactory*>(prFilho.Owner())) prFilho.SetSessaoImp(wDono->GetSessaoImp());
}

}  // namespace uBlocoKDBMGR_

// ---- K200 -------------------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVK200MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK200",
      {{"BDCHAVEK200", nullptr, "Lançamento K200 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDCODTER", "BDCODPROD", "BDCODPOSSE", "BDDATAESTFIM", "BDQTDESTOQUE", "BDREFLAN"},
      {"BDCODEMP", "BDEDITCHAVE", "BDALTCODTER", "BDALTCODPROD", "BDCODPOSSE", "BDDATAESTFIM", "BDQTDESTOQUE",
       "BDREFLAN"}};
  return m;
}

TOKA_EMP_TMOVK200MGR* TOKA_EMP_TMOVK200MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK200MGR>(prOwner, "OKA_EMP_TMOVK200", prCad, prIntegracao, prHugeFileForTpIntegracao);
  if (!prIntegracao) return w;
  w->ConfiguraImportacao("K200 - Estoque escriturado", "FCK200", true, true);
  if (!w->GetHugeFileForTpIntegracao())
    w->CommandText(
        "SELECT FIRST 0 K200.BDCODEMP, K200.BDCHAVE, K200.BDCODTER, K200.BDCODPROD, K200.BDCODPOSSE, "
        "K200.BDDATAESTFIM, K200.BDQTDESTOQUE, K200.BDREFLAN, CAST(NULL AS VARCHAR(100)) AS BDNOMETER, "
        "CAST(NULL AS VARCHAR(18)) AS BDCGCTER, CAST(NULL AS VARCHAR(200)) AS BDDESCPROD, "
        "CAST(NULL AS INTEGER) AS BDTIPOITEM, CAST(NULL AS INTEGER) AS BDALTCOD, CAST(NULL AS INTEGER) AS "
        "BDCODPRODVINC, CAST(NULL AS VARCHAR(60)) AS BDCODSAIDA, CAST(NULL AS INTEGER) AS BDORIGEMPROD, "
        "CAST(NULL AS INTEGER) AS BDORDVINCPRO FROM OKA_EMP_TMOVK200 K200");
  return w;
}

TOKA_EMP_TMOVK200MGR* TOKA_EMP_TMOVK200MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK200MGR>(prOwner, "OKA_EMP_TMOVK200", prCad);
}

bool TOKA_EMP_TMOVK200MGR::Inicializa() {
  TOKA_EMP_TMOVK200::Inicializa();
  FBloqClienteInformarChave = true;
  FSessaoInv = -1;
  return true;
}

int TOKA_EMP_TMOVK200MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  return c.GetChave_EtqEscrituradoK200(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVK200MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.SetInconsistenciasBlocoK200(prSessao);
}

void TOKA_EMP_TMOVK200MGR::GetConsulta(const TFiltroBlocoK& prFiltro) {
  TTextoSQL w(
      "SELECT k200.BDCODEMP, k200.BDCHAVE, k200.BDCODPROD, p.BDCODSAIDA, p.BDDESCPROD, k200.BDQTDESTOQUE, "
      "CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED, k200.BDCODPOSSE, k200.BDDATAESTFIM, k200.BDCODTER, ter.BDNOME, "
      "k200.BDCODFATCON, k200.BDREFLAN FROM OKA_EMP_TMOVK200 k200 "
      "LEFT JOIN TCADPRO_VINC p ON (p.BDCODEMP = k200.BDCODEMP AND p.BDCODPROD = CAST(k200.BDCODPROD AS VARCHAR(60))) "
      "LEFT JOIN VW_TTERCEIRO_SIMPLES ter ON (ter.BDCODTER = k200.BDCODTER)");
  Filtro(w, "k200", "BDREFLAN", prFiltro);
  CommandText(w.Texto());
}

int TOKA_EMP_TMOVK200MGR::GravaInventarioNaTemp(int prRefIni, int prRefFim, int prCodEmp,
                                                TChaveAuxInventario prChaveAux, TDateTime prDataFim) {
  // A new session of the sequence: the next number may be another run's.
  const int wSessao = GetSessaoHugeFile();
  TTextoSQL w("INSERT INTO ");
  w.Identificador(NomeFisico(NomeTabelaSessao("OKA_EMP_TMOVK200")))
      << " (BDSESSAO, BDCODEMP, BDCHAVE, BDCODPROD, BDALTCODPROD, BDCODTER, BDALTCODTER, BDCODPOSSE, BDDATAESTFIM, "
         "BDQTDESTOQUE, BDREFLAN, BDCHAVEAUX) SELECT "
      << wSessao << ", i.BDCODEMP, ROW_NUMBER() OVER (ORDER BY i.BDCHAVE), i.BDCODPROD, i.BDCODPROD, "
      << "IIF(TRIM(pos.BDCODPOSSEEX) IN ('1', '2'), i.BDCODTER, NULL), "
         "IIF(TRIM(pos.BDCODPOSSEEX) IN ('1', '2'), i.BDCODTER, NULL), i.BDCODPOSSE, ";
  if (prDataFim == TDateTime())
    w << "DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(SUBSTRING(CAST(i.BDREFINV AS VARCHAR(6)) FROM 1 FOR 4) || '-' || "
         "SUBSTRING(CAST(i.BDREFINV AS VARCHAR(6)) FROM 5 FOR 2) || '-01' AS DATE)))";
  else
    w.Data(prDataFim);
  w << ", i.BDQTDINV, i.BDREFINV, " << (prChaveAux == caiChaveInventario ? TTextoSQL("i.BDCHAVE") : TTextoSQL("NULL"))
    << " FROM OKA_EMP_TMOVINV i LEFT JOIN OKA_BASE_TTABCODPOS pos ON (pos.BDCODPOSSE = i.BDCODPOSSE) "
       "WHERE i.BDCODEMP = "
    << prCodEmp;
  if (prRefIni > 0) w << " AND i.BDREFINV >= " << prRefIni;
  if (prRefFim > 0) w << " AND i.BDREFINV <= " << prRefFim;
  const std::string wErro = Executa_Script({w.Texto()});
  if (!wErro.empty()) throw Exception("Falha ao copiar o inventário para o estoque escriturado: " + wErro);
  SetSessaoImp(wSessao);
  return wSessao;
}

// ---- K220 -------------------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVESTOQUEK220MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVESTOQUEK220",
      {{"BDCHAVEK220", nullptr, "Lançamento K220 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDCODPRODORI", "BDCODPRODDEST", "BDDATAMOV", "BDQTDMOV", "BDQTDDEST", "BDREFLAN"},
      {"BDCODEMP", "BDEDITCHAVE", "BDALTCODPROD", "BDALTCODPRODDEST", "BDDATAMOV", "BDQTDMOV", "BDQTDDEST",
       "BDREFLAN"}};
  return m;
}

TOKA_EMP_TMOVESTOQUEK220MGR* TOKA_EMP_TMOVESTOQUEK220MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                    bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVESTOQUEK220MGR>(prOwner, "OKA_EMP_TMOVESTOQUEK220", prCad, prIntegracao,
                                              prHugeFileForTpIntegracao);
  if (prIntegracao) w->ConfiguraImportacao("K220 - Movimentações internas", "FCK220", true, true);
  return w;
}

TOKA_EMP_TMOVESTOQUEK220MGR* TOKA_EMP_TMOVESTOQUEK220MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVESTOQUEK220MGR>(prOwner, "OKA_EMP_TMOVESTOQUEK220", prCad);
}

bool TOKA_EMP_TMOVESTOQUEK220MGR::Inicializa() {
  TOKA_EMP_TMOVESTOQUEK220::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVESTOQUEK220MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  return c.GetChave_MovInternoK220(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVESTOQUEK220MGR::VincularProdutoDestino() {
  if (!GetHugeFileForTpIntegracao()) return;
  CommitRetanning();
  TYKMetodosClient c(&Conexao());
  c.VincularProdutoDestinoK220(GetSessaoImp());
}

void TOKA_EMP_TMOVESTOQUEK220MGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVESTOQUEK220::GetInicioProcessoInconsistencia(prLista);
  VincularProdutoDestino();
}

void TOKA_EMP_TMOVESTOQUEK220MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.VincularProdutoDestinoK220(prSessao);
  prCliente.SetInconsistenciasBlocoK220(prSessao);
}

void TOKA_EMP_TMOVESTOQUEK220MGR::GetConsultaK220(const TFiltroBlocoK& prFiltro) {
  TTextoSQL w(
      "SELECT k.BDCODEMP, k.BDCHAVE, k.BDCODPRODORI, o.BDCODSAIDA AS BDSAIDAORI, o.BDDESCPROD AS BDDESCPRODORI, "
      "k.BDCODPRODDEST, k.BDQTDDEST, d.BDCODSAIDA AS BDSAIDADEST, d.BDDESCPROD AS BDDESCPRODEST, k.BDQTDMOV, "
      "k.BDDATAMOV, k.BDCODFATCON, k.BDREFLAN FROM OKA_EMP_TMOVESTOQUEK220 k "
      "LEFT JOIN TCADPRO_VINC o ON (o.BDCODEMP = k.BDCODEMP AND o.BDCODPROD = CAST(k.BDCODPRODORI AS VARCHAR(60))) "
      "LEFT JOIN TCADPRO_VINC d ON (d.BDCODEMP = k.BDCODEMP AND d.BDCODPROD = CAST(k.BDCODPRODDEST AS VARCHAR(60)))");
  Filtro(w, "k", "BDREFLAN", prFiltro);
  CommandText(w.Texto());
}

// ---- K235/K255 and K230/K250 ------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVOSINSUMOSK235_K255MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVOSINSUMOSK235_K255",
      {{"BDCHAVEK230", "BDORDEMK235", "Lançamento K230 - Chave "},
       {"BDCHAVEK250", "BDORDEMK255", "Lançamento K250 - Chave "}},
      true,
      {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDCODPRODINSUMO", "BDCODPRODSUB", "BDDATASAIDA", "BDQTDCONSUMIDA"},
      {"BDCODEMP", "BDEDITCHAVE", "BDORDEM", "BDALTCODPROD", "BDALTCODPRODSUB", "BDDATASAIDA", "BDQTDCONSUMIDA"}};
  return m;
}

TOKA_EMP_TMOVOSINSUMOSK235_K255MGR* TOKA_EMP_TMOVOSINSUMOSK235_K255MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                                  bool prIntegracao,
                                                                                  bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVOSINSUMOSK235_K255MGR>(prOwner, "OKA_EMP_TMOVOSINSUMOSK235_K255", prCad, prIntegracao,
                                                     prHugeFileForTpIntegracao);
  ConfiguraFilho(*w, "FCK235K255");
  return w;
}

int TOKA_EMP_TMOVOSINSUMOSK235_K255MGR::GetChaveServidor(const std::string& prCodEmp, const std::string& prChave,
                                                         int prOrdem) {
  TYKMetodosClient c(&Conexao());
  return c.GetOrdemLancamentoK235_K255(prCodEmp, prChave, prOrdem);
}

void TOKA_EMP_TMOVOSINSUMOSK235_K255MGR::GetConsultaK235K255_Filtrada(int prCodEmp, int prChave) {
  TTextoSQL w(
      "SELECT f.BDCODEMP, f.BDCHAVE, f.BDORDEM, f.BDCODPRODINSUMO, i.BDDESCPROD AS BDDESCINSUMO, f.BDCODPRODSUB, "
      "s.BDDESCPROD AS BDDESCSUB, f.BDDATASAIDA, f.BDQTDCONSUMIDA, CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED "
      "FROM OKA_EMP_TMOVOSINSUMOSK235_K255 f "
      "LEFT JOIN TCADPRO_VINC i ON (i.BDCODEMP = f.BDCODEMP AND i.BDCODPROD = CAST(f.BDCODPRODINSUMO AS VARCHAR(60))) "
      "LEFT JOIN TCADPRO_VINC s ON (s.BDCODEMP = f.BDCODEMP AND s.BDCODPROD = CAST(f.BDCODPRODSUB AS VARCHAR(60))) "
      "WHERE f.BDCODEMP = ");
  w << prCodEmp << " AND f.BDCHAVE = " << prChave << " ORDER BY f.BDORDEM";
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVOSINSUMOSK235_K255MGR::VincularProdutoSubstituto() {
  if (!GetHugeFileForTpIntegracao()) return;
  CommitRetanning();
  TYKMetodosClient c(&Conexao());
  c.VincularProdutoSubstitutoK235K255(GetSessaoImp());
}

void TOKA_EMP_TMOVOSINSUMOSK235_K255MGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVOSINSUMOSK235_K255::GetInicioProcessoInconsistencia(prLista);
  VincularProdutoSubstituto();
}

const TMembroBlocoK& TOKA_EMP_TMOVK230_K250MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK230_K250",
      {{"BDCHAVEK230", "BDORDEMK235", "Lançamento K230 - Chave "},
       {"BDCHAVEK250", "BDORDEMK255", "Lançamento K250 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDCODPROD", "BDINDUSTRIALIZADOCAO", "BDORDEMPROD", "BDDATAPRODINI", "BDDATAPRODFIN",
       "BDQTDPROD", "BDREFLAN"},
      {"BDCODEMP", "BDEDITCHAVE", "BDALTCODPROD", "BDINDUSTRIALIZADOCAO", "BDORDEMPROD", "BDDATAPRODINI",
       "BDDATAPRODFIN", "BDQTDPROD", "BDREFLAN"}};
  return m;
}

TOKA_EMP_TMOVK230_K250MGR* TOKA_EMP_TMOVK230_K250MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                                bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK230_K250MGR>(prOwner, "OKA_EMP_TMOVK230_K250", prCad, prIntegracao,
                                            prHugeFileForTpIntegracao);
  if (prIntegracao) w->ConfiguraImportacao("K230 e K250 - Lançamento de itens produzidos", "FCK230K250", true, true);
  w->FInsumos = TOKA_EMP_TMOVOSINSUMOSK235_K255MGR::CreateMgr(w, prCad, prIntegracao, prHugeFileForTpIntegracao);
  return w;
}

bool TOKA_EMP_TMOVK230_K250MGR::Inicializa() {
  TOKA_EMP_TMOVK230_K250::Inicializa();
  FInsumos = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

TDAOFactory* TOKA_EMP_TMOVK230_K250MGR::FilhoBlocoK() const { return FInsumos; }

int TOKA_EMP_TMOVK230_K250MGR::GetChaveLancamento_Servidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  return c.GetChaveLancamentoK230_K250(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVK230_K250MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.VincularProdutoSubstitutoK235K255(FInsumos ? FInsumos->GetSessaoImp() : prSessao);
  prCliente.SetInconsistenciasBlocoK230K250(prSessao);
}

void TOKA_EMP_TMOVK230_K250MGR::GetConsultaK230K250(const TFiltroBlocoK& prFiltro) {
  TTextoSQL w(
      "SELECT K230.BDCODEMP, K230.BDCHAVE, K230.BDORDEMPROD, K230.BDCODPROD, p.BDCODSAIDA, p.BDDESCPROD, "
      "K230.BDINDUSTRIALIZADOCAO, K230.BDDATAPRODINI, K230.BDDATAPRODFIN, K230.BDQTDPROD, K230.BDREFLAN "
      "FROM OKA_EMP_TMOVK230_K250 K230 "
      "LEFT JOIN TCADPRO_VINC p ON (p.BDCODEMP = K230.BDCODEMP AND p.BDCODPROD = CAST(K230.BDCODPROD AS VARCHAR(60)))");
  Filtro(w, "K230", "BDREFLAN", prFiltro);
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVK230_K250MGR::AtualizaCodTipoSer(int prSessaoProdutos) {
  if (!GetHugeFileForTpIntegracao()) return;
  const int wProdutos = prSessaoProdutos >= 0 ? prSessaoProdutos : GetSessaoTable("TCADPRO_VINCMGR");
  CommitRetanning();
  TTextoSQL w("UPDATE ");
  w.Identificador(TabelaSessao(*this))
      << " t SET t.BDCODTIPOSER = (SELECT FIRST 1 p.BDCODTIPOSER FROM TMP_TCADPRO_TEMP p WHERE p.BDSESSAO = "
      << wProdutos << " AND TRIM(p.BDCODSAIDA) = TRIM(t.BDCODSAIDA) ORDER BY p.BDCODPROD) WHERE t.BDSESSAO = "
      << GetSessaoImp() << " AND t.BDCODTIPOSER IS NULL";
  Conexao().ExecSQL(w.Texto());
}

// ---- K215 and K210 ----------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVK215MGR::Membro() const {
  static const TMembroBlocoK m{"OKA_EMP_TMOVK215",
                               {{"BDCHAVEK210", "BDORDEMK215", "Lançamento K215 - Chave "}},
                               true,
                               {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDCODPRODK215", "BDQTDPRODK215"},
                               {"BDCODEMP", "BDEDITCHAVE", "BDORDEM", "BDALTCODPROD", "BDQTDPRODK215"}};
  return m;
}

TOKA_EMP_TMOVK215MGR* TOKA_EMP_TMOVK215MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK215MGR>(prOwner, "OKA_EMP_TMOVK215", prCad, prIntegracao, prHugeFileForTpIntegracao);
  ConfiguraFilho(*w, "FCK215");
  return w;
}

TOKA_EMP_TMOVK215MGR* TOKA_EMP_TMOVK215MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK215MGR>(prOwner, "OKA_EMP_TMOVK215", prCad);
}

int TOKA_EMP_TMOVK215MGR::GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem) {
  TYKMetodosClient c(&Conexao());
  return c.GetOrdemK215(prCodEmp, prChave, prOrdem);
}

void TOKA_EMP_TMOVK215MGR::GetConsultaK215_Filtrada(int prCodEmp, int prChave) {
  ConsultaFilho(*this, "OKA_EMP_TMOVK215", "BDCODPRODK215", prCodEmp, prChave);
}

const TMembroBlocoK& TOKA_EMP_TMOVK210MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK210",
      {{"BDCHAVEK210", "BDORDEMK215", "Lançamento K210 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDCODPROD", "BDREFERENCIA", "BDORDEMPROD", "BDDATAINIPROD", "BDDATAFIMPROD",
       "BDQTDPROD"},
      {"BDCODEMP", "BDEDITCHAVE", "BDALTCODPROD", "BDREFERENCIA", "BDORDEMPROD", "BDDATAINIPROD", "BDDATAFIMPROD",
       "BDQTDPROD"}};
  return m;
}

TOKA_EMP_TMOVK210MGR* TOKA_EMP_TMOVK210MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK210MGR>(prOwner, "OKA_EMP_TMOVK210", prCad, prIntegracao, prHugeFileForTpIntegracao);
  if (prIntegracao) w->ConfiguraImportacao("K210 - Desmontagem de mercadorias", "FCK210", true, true);
  w->FK215 = TOKA_EMP_TMOVK215MGR::CreateMgr(w, true, prIntegracao, prHugeFileForTpIntegracao);
  return w;
}

TOKA_EMP_TMOVK210MGR* TOKA_EMP_TMOVK210MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK210MGR>(prOwner, "OKA_EMP_TMOVK210", prCad);
}

bool TOKA_EMP_TMOVK210MGR::Inicializa() {
  TOKA_EMP_TMOVK210::Inicializa();
  FK215 = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

TDAOFactory* TOKA_EMP_TMOVK210MGR::FilhoBlocoK() const { return FK215; }

int TOKA_EMP_TMOVK210MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  return c.GetChaveK210(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVK210MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.SetInconsistenciasBlocoK210(prSessao, GetSessaoTable("TCADPRO_VINCMGR"));
}

void TOKA_EMP_TMOVK210MGR::GetConsultaK210(const TFiltroBlocoK& prFiltro) {
  TTextoSQL w(
      "SELECT K210.*, p.BDCODSAIDA, p.BDDESCPROD, CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED FROM OKA_EMP_TMOVK210 K210 "
      "LEFT JOIN TCADPRO_VINC p ON (p.BDCODEMP = K210.BDCODEMP AND p.BDCODPROD = CAST(K210.BDCODPROD AS VARCHAR(60)))");
  Filtro(w, "K210", "BDREFERENCIA", prFiltro);
  CommandText(w.Texto());
}

// ---- K265 and K260 ----------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVK265MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK265",
      {{"BDCHAVEK260", "BDORDEMK265", "Lançamento K265 - Chave"}},
      true,
      {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDCODPRODK265", "BDQTDCONSUMIDA", "BDQTDRETORNADA"},
      {"BDCODEMP", "BDEDITCHAVE", "BDORDEM", "BDALTCODPROD", "BDQTDCONSUMIDA", "BDQTDRETORNADA"}};
  return m;
}

TOKA_EMP_TMOVK265MGR* TOKA_EMP_TMOVK265MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK265MGR>(prOwner, "OKA_EMP_TMOVK265", prCad, prIntegracao, prHugeFileForTpIntegracao);
  ConfiguraFilho(*w, "FCK265");
  return w;
}

TOKA_EMP_TMOVK265MGR* TOKA_EMP_TMOVK265MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK265MGR>(prOwner, "OKA_EMP_TMOVK265", prCad);
}

int TOKA_EMP_TMOVK265MGR::GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem) {
  TYKMetodosClient c(&Conexao());
  return c.GetOrdemK265(prCodEmp, prChave, prOrdem);
}

void TOKA_EMP_TMOVK265MGR::GetConsultaK265_Filtrada(int prCodEmp, int prChave) {
  ConsultaFilho(*this, "OKA_EMP_TMOVK265", "BDCODPRODK265", prCodEmp, prChave);
}

const TMembroBlocoK& TOKA_EMP_TMOVK260MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK260",
      {{"BDCHAVEK260", "BDORDEMK265", "Lançamento K260 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDCODPROD", "BDREFERENCIA", "BDORDEMPROD", "BDDATAINIPROD", "BDDATAFIMPROD",
       "BDQTDSAIDA", "BDQTDRETORNO"},
      {"BDCODEMP", "BDEDITCHAVE", "BDALTCODPROD", "BDREFERENCIA", "BDORDEMPROD", "BDDATAINIPROD", "BDDATAFIMPROD",
       "BDQTDSAIDA", "BDQTDRETORNO"}};
  return m;
}

TOKA_EMP_TMOVK260MGR* TOKA_EMP_TMOVK260MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK260MGR>(prOwner, "OKA_EMP_TMOVK260", prCad, prIntegracao, prHugeFileForTpIntegracao);
  if (prIntegracao)
    w->ConfiguraImportacao("K260 - Reprocessamento/reparo de produto/insumo", "FCK260", true, true);
  w->FK265 = TOKA_EMP_TMOVK265MGR::CreateMgr(w, true, prIntegracao, prHugeFileForTpIntegracao);
  return w;
}

TOKA_EMP_TMOVK260MGR* TOKA_EMP_TMOVK260MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK260MGR>(prOwner, "OKA_EMP_TMOVK260", prCad);
}

bool TOKA_EMP_TMOVK260MGR::Inicializa() {
  TOKA_EMP_TMOVK260::Inicializa();
  FK265 = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

TDAOFactory* TOKA_EMP_TMOVK260MGR::FilhoBlocoK() const { return FK265; }

int TOKA_EMP_TMOVK260MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  return c.GetChaveK260(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVK260MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.SetInconsistenciasBlocoK260(prSessao);
}

void TOKA_EMP_TMOVK260MGR::GetConsultaK260(const TFiltroBlocoK& prFiltro) {
  TTextoSQL w(
      "SELECT K260.*, p.BDCODSAIDA, p.BDDESCPROD, CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED FROM OKA_EMP_TMOVK260 K260 "
      "LEFT JOIN TCADPRO_VINC p ON (p.BDCODEMP = K260.BDCODEMP AND p.BDCODPROD = CAST(K260.BDCODPROD AS VARCHAR(60)))");
  Filtro(w, "K260", "BDREFERENCIA", prFiltro);
  CommandText(w.Texto());
}

// ---- K275 and K270 ----------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVK275MGR::Membro() const {
  // K275 findings are captioned with their K270 header.
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK275",
      {{"BDCHAVEK270", "BDORDEMK275", "Lançamento K270 - Chave "}},
      true,
      {"BDCODEMP", "BDCHAVE", "BDORDEM", "BDCODPRODITEM", "BDCODPRODSUB", "BDQTDPOSITIVAK275", "BDQTDNEGATIVAK275"},
      {"BDCODEMP", "BDEDITCHAVE", "BDORDEM", "BDALTCODPROD", "BDALTCODPRODSUB", "BDQTDPOSITIVAK275",
       "BDQTDNEGATIVAK275"}};
  return m;
}

TOKA_EMP_TMOVK275MGR* TOKA_EMP_TMOVK275MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK275MGR>(prOwner, "OKA_EMP_TMOVK275", prCad, prIntegracao, prHugeFileForTpIntegracao);
  if (w->GetHugeFileForTpIntegracao()) {
    w->SetFieldsContainerName("FCK275");
    if (auto* wDono = dynamic_cast<TDAOFactory*>(prOwner)) w->SetSessaoImp(wDono->GetSessaoImp());
  }
  return w;
}

TOKA_EMP_TMOVK275MGR* TOKA_EMP_TMOVK275MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK275MGR>(prOwner, "OKA_EMP_TMOVK275", prCad);
}

int TOKA_EMP_TMOVK275MGR::GetChaveServidor(const std::string& prCodEmp, const std::string& prChave, int prOrdem) {
  TYKMetodosClient c(&Conexao());
  return c.GetOrdemK275(prCodEmp, prChave, prOrdem);
}

void TOKA_EMP_TMOVK275MGR::GetConsultaK275_Filtrada(int prCodEmp, int prChave) {
  TTextoSQL w(
      "SELECT f.*, i.BDDESCPROD, CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED, s.BDDESCPROD AS BDDESCSUB "
      "FROM OKA_EMP_TMOVK275 f "
      "LEFT JOIN TCADPRO_VINC i ON (i.BDCODEMP = f.BDCODEMP AND i.BDCODPROD = CAST(f.BDCODPRODITEM AS VARCHAR(60))) "
      "LEFT JOIN TCADPRO_VINC s ON (s.BDCODEMP = f.BDCODEMP AND s.BDCODPROD = CAST(f.BDCODPRODSUB AS VARCHAR(60))) "
      "WHERE f.BDCODEMP = ");
  w << prCodEmp << " AND f.BDCHAVE = " << prChave << " ORDER BY f.BDORDEM";
  CommandText(w.Texto());
}

void TOKA_EMP_TMOVK275MGR::VincularProdutoSubstituto() {
  if (!GetHugeFileForTpIntegracao()) return;
  CommitRetanning();
  TYKMetodosClient c(&Conexao());
  c.VincularProdutoSubstitutoK275(GetSessaoImp());
}

void TOKA_EMP_TMOVK275MGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVK275::GetInicioProcessoInconsistencia(prLista);
  VincularProdutoSubstituto();
}

void TOKA_EMP_TMOVK275MGR::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                              TTipoLigacaoHugeFile prTipo) {
  TOKA_EMP_TMOVK275::SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo);
  if (!SameText(prCampo, "BDCODPRODSUB") || (FState != sdInsertDAO && FState != sdEditDAO)) return;
  // The substitute written is the linked one: the choice of the review replaces it.
  if (TField* f = FindField("BDALTCODPRODSUB")) f->SetAsVariant(prValor);
  TField* wCodigo = FindField("BDCODSAIDASUB");
  TField* wDescricao = FindField("BDDESCPRODSUB");
  if (!wCodigo || !wDescricao) return;
  wCodigo->Clear();
  wDescricao->Clear();
  if (prValor.IsNull()) return;
  TTextoSQL w("SELECT FIRST 1 BDCODSAIDA, BDDESCPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
  w << CampoInteiro("BDCODEMP") << " AND BDCODPROD = ";
  w.Literal(std::to_string(prValor.AsInt64Def()));
  auto wLinhas = Conexao().ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return;
  if (!wLinhas[0][0].IsNull()) wCodigo->SetAsString(wLinhas[0][0].AsString());
  if (!wLinhas[0][1].IsNull()) wDescricao->SetAsString(wLinhas[0][1].AsString());
}

const TMembroBlocoK& TOKA_EMP_TMOVK270MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK270",
      {{"BDCHAVEK270", "BDORDEMK275", "Lançamento K270 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDCODPROD", "BDCODIGO", "BDREFERENCIA", "BDORDEMPROD", "BDDATAINIPROD", "BDDATAFIMPROD",
       "BDQTDPOSITIVA", "BDQTDNEGATIVA"},
      {"BDCODEMP", "BDEDITCHAVE", "BDALTCODPROD", "BDCODIGO", "BDREFERENCIA", "BDORDEMPROD", "BDDATAINIPROD",
       "BDDATAFIMPROD", "BDQTDPOSITIVA", "BDQTDNEGATIVA"}};
  return m;
}

TOKA_EMP_TMOVK270MGR* TOKA_EMP_TMOVK270MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK270MGR>(prOwner, "OKA_EMP_TMOVK270", prCad, prIntegracao, prHugeFileForTpIntegracao);
  if (prIntegracao) w->ConfiguraImportacao("K270 - Correção de apontamento", "FCK270", true, true);
  w->FK275 = TOKA_EMP_TMOVK275MGR::CreateMgr(w, true, prIntegracao, prHugeFileForTpIntegracao);
  return w;
}

TOKA_EMP_TMOVK270MGR* TOKA_EMP_TMOVK270MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK270MGR>(prOwner, "OKA_EMP_TMOVK270", prCad);
}

bool TOKA_EMP_TMOVK270MGR::Inicializa() {
  TOKA_EMP_TMOVK270::Inicializa();
  FK275 = nullptr;
  FBloqClienteInformarChave = true;
  return true;
}

TDAOFactory* TOKA_EMP_TMOVK270MGR::FilhoBlocoK() const { return FK275; }

int TOKA_EMP_TMOVK270MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  return c.GetChaveK270(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVK270MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.VincularProdutoSubstitutoK275(FK275 ? FK275->GetSessaoImp() : prSessao);
  prCliente.SetInconsistenciasBlocoK270(prSessao);
}

void TOKA_EMP_TMOVK270MGR::GetConsultaK270(const TFiltroBlocoK& prFiltro) {
  TTextoSQL w(
      "SELECT K270.*, p.BDCODSAIDA, p.BDDESCPROD, (o.BDCODIGO || ' - ' || o.BDDESCRICAO) AS BDDESCRICAO, "
      "CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED FROM OKA_EMP_TMOVK270 K270 "
      "LEFT JOIN TCADPRO_VINC p ON (p.BDCODEMP = K270.BDCODEMP AND p.BDCODPROD = CAST(K270.BDCODPROD AS VARCHAR(60))) "
      "LEFT JOIN OKA_BASE_TTABORIK270 o ON (o.BDCODIGO = K270.BDCODIGO)");
  Filtro(w, "K270", "BDREFERENCIA", prFiltro);
  CommandText(w.Texto());
}

// ---- K280 -------------------------------------------------------------------------------------

const TMembroBlocoK& TOKA_EMP_TMOVK280MGR::Membro() const {
  static const TMembroBlocoK m{
      "OKA_EMP_TMOVK280",
      {{"BDCHAVEK280", nullptr, "Lançamento K280 - Chave "}},
      false,
      {"BDCODEMP", "BDCHAVE", "BDCODPOSSE", "BDCODPROD", "BDDATAESTOQUE", "BDQTDCORPOS", "BDQTDCORNEG", "BDREFERENCIA",
       "BDCODTER"},
      {"BDCODEMP", "BDEDITCHAVE", "BDCODPOSSE", "BDALTCODPROD", "BDDATAESTOQUE", "BDQTDCORPOS", "BDQTDCORNEG",
       "BDREFERENCIA", "BDALTCODTER"}};
  return m;
}

TOKA_EMP_TMOVK280MGR::~TOKA_EMP_TMOVK280MGR() { delete FPosses; }

TOKA_EMP_TMOVK280MGR* TOKA_EMP_TMOVK280MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                      bool prHugeFileForTpIntegracao) {
  auto* w = Cria<TOKA_EMP_TMOVK280MGR>(prOwner, "OKA_EMP_TMOVK280", prCad, prIntegracao, prHugeFileForTpIntegracao);
  if (w->GetHugeFileForTpIntegracao()) {
    w->ConfiguraImportacao("K280 - Correção de apontamento - estoque escriturado", "FCK280", true, true);
    w->FPosses = TOKA_BASE_TTABCODPOSMGR::CreateMGR(nullptr, false);
    w->FPosses->GetConsulta();
  }
  return w;
}

TOKA_EMP_TMOVK280MGR* TOKA_EMP_TMOVK280MGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  return CriaFirst0<TOKA_EMP_TMOVK280MGR>(prOwner, "OKA_EMP_TMOVK280", prCad);
}

bool TOKA_EMP_TMOVK280MGR::Inicializa() {
  TOKA_EMP_TMOVK280::Inicializa();
  FBloqClienteInformarChave = true;
  FPosses = nullptr;
  return true;
}

int TOKA_EMP_TMOVK280MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtdChave) {
  TYKMetodosClient c(&Conexao());
  return c.GetChaveK280(prCodEmp, prChave, prQtdChave);
}

void TOKA_EMP_TMOVK280MGR::ValidaSessao(TYKMetodosClient& prCliente, int prSessao) {
  prCliente.SetInconsistenciasBlocoK280(prSessao);
}

void TOKA_EMP_TMOVK280MGR::GetConsultaK280(const TFiltroBlocoK& prFiltro) {
  TTextoSQL w(
      "SELECT K280.*, p.BDDESCPROD, CAST(NULL AS VARCHAR(5)) AS BDAPEUNIMED, "
      "(pos.BDCODPOSSEEX || ' - ' || pos.BDDESCPOSSE) AS BDPOSSE, ter.BDNOMETER FROM OKA_EMP_TMOVK280 K280 "
      "LEFT JOIN TCADPRO_VINC p ON (p.BDCODEMP = K280.BDCODEMP AND p.BDCODPROD = CAST(K280.BDCODPROD AS VARCHAR(60))) "
      "LEFT JOIN OKA_BASE_TTABCODPOS pos ON (pos.BDCODPOSSE = K280.BDCODPOSSE) "
      "LEFT JOIN VW_TTERCEIRO ter ON (ter.BDCODTER = K280.BDCODTER)");
  Filtro(w, "K280", "BDREFERENCIA", prFiltro);
  CommandText(w.Texto());
}

void VinculaProdutoBlocoKSessao(TDAOFactory& prDAO, const char* prCodSaida, const char* prAlt, int prSessaoProdutos) {
  if (!prDAO.GetHugeFileForTpIntegracao() || prDAO.GetSessaoImp() <= 0) return;
  prDAO.CommitRetanning();
  const std::string wAlt = std::string("t.") + prAlt;
  TTextoSQL w("UPDATE ");
  w.Identificador(TabelaSessao(prDAO)) << " t SET ";
  w.Identificador(wAlt) << " = FN_BLOCOK_PRODUTO(t.BDCODEMP, ";
  w.Identificador(std::string("t.") + prCodSaida) << ", " << prSessaoProdutos
                                                   << ") WHERE t.BDSESSAO = " << prDAO.GetSessaoImp() << " AND ";
  w.Identificador(wAlt) << " IS NULL";
  prDAO.Conexao().ExecSQL(w.Texto());
}

}  // namespace escrita
