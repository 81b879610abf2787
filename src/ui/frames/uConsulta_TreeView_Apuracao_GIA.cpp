/*
 * Loads an assessment tree one level at a time and keeps a grid in step with the selected node. A
 * level method reads its keys back from the captions of the selected branch, keeps them in fields,
 * opens the grid on a stored procedure and, except at the last level, adds child nodes from a
 * second query. Procedure and table names come from FDicionario, which must be filled first, and
 * are looked up in the database catalogue before they enter a statement. FSql gathers the
 * statements of the level opened last.
 */
#include "ui/frames/uConsulta_TreeView_Apuracao_GIA.h"

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"

namespace escrita {

namespace uConsulta_TreeView_Apuracao_GIA_ {

// A whole-number argument of the tree procedure: blank is null.
void Argumento(TTextoSQL& prSQL, const std::string& prValor) {
  // Text is parsed and written back as a number, so nothing but an integer or null reaches the
  // statement: " 202403 " gives 202403, a blank gives null and "12a" raises.
  const std::string w = Trim(prValor);
  if (w.empty()) {
    prSQL << "null";
    return;
  }
  int wNumero = 0;
  if (!TryStrToInt(w, wNumero)) throw Exception("Argumento da consulta da apuração inválido: " + w + ".");
  prSQL << wNumero;
}

// Whether the database has the procedure or the table prNome.
bool ExisteNoBanco(TSQLMGR& prSQL, const char* prConsulta, const std::string& prNome) {
  TTextoSQL w;
  // The string_view makes this a comparison of characters; == between two char pointers would
  // compare addresses.
  if (std::string_view(prConsulta) == "P")
    w << "select 1 from RDB$PROCEDURES where RDB$PROCEDURE_NAME = ";
  else
    w << "select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ";
  // The name is a value to compare here, so it goes in as a literal and not as an identifier.
  // RDB$RELATIONS lists views as well, so a view passes as a table.
  w.Literal(NomeFisico(prNome));
  prSQL.CommandText(w.Texto(), eaOpen);
  return !prSQL.IsEmpty();
}

}  // namespace uConsulta_TreeView_Apuracao_GIA_

TfrConsulta_Padrao_TreeView_Apuracao_GIA::TfrConsulta_Padrao_TreeView_Apuracao_GIA(TComponent* prOwner)
    : TfrConsulta_Padrao_TreeView_Apuracao_ICMS(prOwner) {}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::FormClose(TComponent* prSender, TCloseAction& prAction) {
  TfrConsulta_Padrao_TreeView_Apuracao_ICMS::FormClose(prSender, prAction);
  FSql.Clear();
}

// ---- nodes

TTreeNode* TfrConsulta_Padrao_TreeView_Apuracao_GIA::getNo(int prNivel) {
  // Climbs from the selected node towards the root, so only the selected branch is searched. With
  // a node of level 3 selected, level 1 finds its grandparent and level 4 finds nothing.
  for (TTreeNode* w = tvGrupos->Selected(); w != nullptr; w = w->Parent())
    if (w->Level() == prNivel) return w;
  // Outside debug mode a missing level gives null, which getCodigoNoStr turns into empty text and
  // getCodigoNoInt into 0.
  if (IsProjectDebug()) throw Exception("Nível não econtrado!");
  return nullptr;
}

std::string TfrConsulta_Padrao_TreeView_Apuracao_GIA::getCodigoNoStr(int prNivel) {
  const TTreeNode* w = getNo(prNivel);
  if (w == nullptr) return std::string();
  // The key lives in the caption, before the first hyphen: "12 - Nome" gives "12". Pos counts from
  // 1 and answers 0 when there is no hyphen, and then the whole caption is the key. A key must
  // therefore hold no hyphen itself.
  const int wHifen = Pos("-", w->Text());
  return Trim(wHifen > 0 ? Copy(w->Text(), 1, wHifen - 1) : w->Text());
}

int TfrConsulta_Padrao_TreeView_Apuracao_GIA::getCodigoNoInt(int prNivel) {
  return StrToIntDef(getCodigoNoStr(prNivel), 0);
}

std::string TfrConsulta_Padrao_TreeView_Apuracao_GIA::getCodPeriodoStr() { return std::to_string(FCodPeriodo); }

std::string TfrConsulta_Padrao_TreeView_Apuracao_GIA::getReferenciaStr(int prNivel) {
  const std::string w = getCodigoNoStr(prNivel);
  // Turns the caption back into the form the database compares: in "03/2024" the bar is at 3, so
  // "2024" and "03" join as "202403". Text without a bar is returned as it is.
  const int wBarra = Pos("/", w);
  if (wBarra == 0) return w;
  return Copy(w, wBarra + 1) + Copy(w, 1, wBarra - 1);
}

std::string TfrConsulta_Padrao_TreeView_Apuracao_GIA::getReferenciaComBarra(const std::string& prRef) {
  // The inverse of getReferenciaStr, for a year and month of six digits: "202403" gives "03/2024".
  // Change the two together, since captions written here are read back there.
  const std::string w = Trim(prRef);
  return Copy(w, 5, 2) + "/" + Copy(w, 1, 4);
}

std::string TfrConsulta_Padrao_TreeView_Apuracao_GIA::getReferenciaComBarra(int prRef) {
  return getReferenciaComBarra(std::to_string(prRef));
}

bool TfrConsulta_Padrao_TreeView_Apuracao_GIA::isNoVazio() {
  const TTreeNode* w = tvGrupos->Selected();
  return w == nullptr || !w->HasChildren();
}

// ---- names of the dictionary

std::string TfrConsulta_Padrao_TreeView_Apuracao_GIA::NomeProcedimento() {
  const std::string w = UpperCase(Trim(FDicionario.Values("SP_TREEVIEW")));
  // The catalogue is asked again only when the dictionary entry changes. A name is remembered
  // after it passed, so a refused one is checked anew on the next call.
  if (w == FProcedimentoConferido) return w;
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  bool wExiste = false;
  try {
    // The syntax test comes first, so a malformed name causes no query. The manager is borrowed
    // from the pool and has to go back on the failing path too, before the exception travels on.
    wExiste = IdentificadorSQLValido(w) && uConsulta_TreeView_Apuracao_GIA_::ExisteNoBanco(*wSQL, "P", w);
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  if (!wExiste) throw Exception("Procedimento da consulta da apuração desconhecido: " + w + ".");
  FProcedimentoConferido = w;
  return w;
}

std::string TfrConsulta_Padrao_TreeView_Apuracao_GIA::NomeTabela(const char* prChave) {
  const std::string w = UpperCase(Trim(FDicionario.Values(prChave)));
  // The bars make whole names match: with "|ABC|" stored, "|AB|" is not found. The empty name is
  // excluded because two stored names side by side, "|A||B|", contain "||".
  if (!w.empty() && Pos("|" + w + "|", FTabelasConferidas) > 0) return w;
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  bool wExiste = false;
  try {
    wExiste = IdentificadorSQLValido(w) && uConsulta_TreeView_Apuracao_GIA_::ExisteNoBanco(*wSQL, "T", w);
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  if (!wExiste) throw Exception("Tabela da consulta da apuração desconhecida: " + w + ".");
  FTabelasConferidas += "|" + w + "|";
  return w;
}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::TestaDicionario() {
  TfrConsulta_Padrao_TreeView_Apuracao_ICMS::TestaDicionario();
  // The inherited test runs in every mode; the checks for forgotten names below are a help for
  // debug mode.
  if (!IsProjectDebug()) return;
  if (Trim(FDicionario.Values("SP_TREEVIEW")).empty())
    throw Exception("Você esqueceu de informar o nome da stored procedure que cria os registros para a TreeView!");
  if (Trim(FDicionario.Values("TABLE_GER")).empty())
    throw Exception("Você esqueceu de informar o nome da tabela OKA_EMP_TGIAXXGER para a TreeView!");
  if (Trim(FDicionario.Values("TABLE_NAT")).empty())
    throw Exception("Você esqueceu de informar o nome da tabela OKA_EMP_TGIAXXGERNAT para a TreeView!");
  if (Trim(FDicionario.Values("TABLE_QUADRO")).empty())
    throw Exception("Você esqueceu de informar o nome da tabela OKA_ESTADOS_TCONFGIAXXQ para a TreeView!");
}

// ---- statements

TTextoSQL TfrConsulta_Padrao_TreeView_Apuracao_GIA::SelectVazio() {
  // "first 0" returns the columns of the table without any row, which gives the grid its structure
  // before a level is chosen.
  TTextoSQL w("select first 0 * from ");
  w.Identificador(NomeTabela("TABLE_GER"));
  return w;
}

TTextoSQL TfrConsulta_Padrao_TreeView_Apuracao_GIA::getSelectString(
    const TTextoSQL& prCampos, int prCodEmp, const std::string& prRefIni, const std::string& prRefFin,
    int prCodPeriodo, const std::string& prClassificacao, const std::string& prGeral, const std::string& prCodQuadro,
    const std::string& prCodNat, const TTextoSQL& prWhere, const TTextoSQL& prGroupBy, const TTextoSQL& prOrderBy) {
  using uConsulta_TreeView_Apuracao_GIA_::Argumento;
  // The procedure takes its arguments by position, so their order here must follow its
  // declaration. Company 5, references 202401 to 202403, period 1, classification "1.2", general
  // "1" and two blanks give (5, 202401, 202403, 1, '1.2', 1, null, null).
  TTextoSQL w("select ");
  if (Trim(prCampos.Texto()).empty())
    w << "*";
  else
    w << prCampos;
  w << " from ";
  w.Identificador(NomeProcedimento()) << "(" << prCodEmp << ", ";
  Argumento(w, prRefIni);
  w << ", ";
  Argumento(w, prRefFin);
  w << ", " << prCodPeriodo << ", ";
  // The classification is text and is passed as a literal even when blank, unlike the numeric
  // arguments, whose blanks become null.
  w.Literal(prClassificacao) << ", ";
  Argumento(w, prGeral);
  w << ", ";
  Argumento(w, prCodQuadro);
  w << ", ";
  Argumento(w, prCodNat);
  w << ")";
  if (!Trim(prWhere.Texto()).empty()) w << " where " << prWhere;
  if (!Trim(prGroupBy.Texto()).empty()) w << " group by " << prGroupBy;
  // Tests the class of the running object by name, so these two descendants get no "order by" even
  // when the caller passes one. Renaming either class would silently bring the ordering back.
  const std::string wClasse = UpperCase(std::string(ClassName()));
  const bool wSemOrdem =
      wClasse == "TFRCONSULTA_TREEVIEW_APURACAO_GIARJ" || wClasse == "TFRCONSULTA_TREEVIEW_APURACAO_GIATO";
  if (!wSemOrdem && !Trim(prOrderBy.Texto()).empty()) w << " order by " << prOrderBy;
  return w;
}

TTextoSQL TfrConsulta_Padrao_TreeView_Apuracao_GIA::getSelectStringReferencias(const std::string& prRefIni,
                                                                               const std::string& prRefFin, int,
                                                                               int prNivelEmpresa) {
  using uConsulta_TreeView_Apuracao_GIA_::Argumento;
  // The unnamed period parameter takes no part: the references of all periods in the range are
  // listed, one row each and the latest first. The company comes from the tree node at
  // prNivelEmpresa.
  TTextoSQL w("select distinct g.BDCODEMP, g.BDREFERENCIA from ");
  w.Identificador(NomeTabela("TABLE_GER")) << " g where g.BDCODEMP = " << getCodigoNoInt(prNivelEmpresa)
                                          << " and g.BDREFERENCIA between ";
  Argumento(w, prRefIni);
  w << " and ";
  Argumento(w, prRefFin);
  w << " group by g.BDCODEMP, g.BDREFERENCIA order by g.BDCODEMP, g.BDREFERENCIA desc";
  return w;
}

TTextoSQL TfrConsulta_Padrao_TreeView_Apuracao_GIA::getSelectStringNaturezas(int prNivelEmpresa, int prNivelReferencia,
                                                                             int prNivelQuadroAnalitico) {
  using uConsulta_TreeView_Apuracao_GIA_::Argumento;
  TTextoSQL w(
      "select distinct n.BDCODEMP, n.BDCODPERIODO, n.BDREFERENCIA, n.BDCODQUADRO, n.BDPREFIXONAT from ");
  w.Identificador(NomeTabela("TABLE_NAT")) << " n join ";
  w.Identificador(NomeTabela("TABLE_QUADRO")) << " q on q.BDCODQUADRO = n.BDCODQUADRO where n.BDCODEMP = "
                                             << getCodigoNoInt(prNivelEmpresa) << " and n.BDCODPERIODO = "
                                             << FCodPeriodo << " and n.BDREFERENCIA = ";
  Argumento(w, getReferenciaStr(prNivelReferencia));
  // A prefix match, so the quadros below the classification are included: "1.2" also takes
  // "1.2.1".
  w << " and q.BDCLASSIFICACAO starting with ";
  w.Literal(getCodigoNoStr(prNivelQuadroAnalitico)) << " order by n.BDPREFIXONAT";
  return w;
}

// ---- levels

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::DefineEmpRef(int prNivelEmpresa, int prNivelReferencia) {
  // Has to run before AbreGrade and CriaFilhos, because it empties FSql, to which both append. A
  // negative reference level means that no month is chosen yet and leaves FRefTreeView untouched.
  FCodEmpTreeView = getCodigoNoInt(prNivelEmpresa);
  FEmpTreeView = "bdCodEmp = " + std::to_string(FCodEmpTreeView);
  if (prNivelReferencia >= 0) FRefTreeView = getReferenciaStr(prNivelReferencia);
  FSql.Clear();
}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::AbreGrade(const TTextoSQL& prSQL) {
  // Recorded before it is opened, so a statement that fails can still be found in FSql.
  FSql.Add(prSQL.Texto());
  FConsultaImpostosDAO->CommandText(prSQL.Texto(), eaOpen);
}

// Fills the selected node once: a node that already has children is left alone, so visiting it
// again neither repeats the query nor duplicates nodes, and prGroups then receives nothing.
// prTexto builds the caption from the current row, and deeper levels may read their key back from
// it.
template <class F>
void TfrConsulta_Padrao_TreeView_Apuracao_GIA::CriaFilhos(TStrings& prGroups, const TTextoSQL& prSQL, F&& prTexto) {
  TTreeNode* wNo = tvGrupos->Selected();
  if (wNo == nullptr || wNo->HasChildren()) return;
  FSql.Add(prSQL.Texto());
  FDaoAuxCarregaTreeView->CommandText(prSQL.Texto(), eaOpen);
  for (FDaoAuxCarregaTreeView->First(); !FDaoAuxCarregaTreeView->Eof(); FDaoAuxCarregaTreeView->Next()) {
    const std::string wTexto = prTexto(*FDaoAuxCarregaTreeView);
    tvGrupos->AddChild(wNo, wTexto);
    prGroups.Add(wTexto);
  }
  // False opens this node alone and leaves its descendants closed.
  wNo->Expand(false);
}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::CriaNivelReferencias(TStrings& prGroups, int prNivelEmpresa) {
  FQuadroTreeView.clear();
  // No month is selected at this level, so the queries below use the whole range from FRefInicial
  // to FRefFinal.
  DefineEmpRef(prNivelEmpresa, -1);
  TTextoSQL wCampos("BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDCODQUADRO, ");
  wCampos << TTextoSQL("BDNUMCAMPO, BDDESCRICAO, BDVALOR");
  AbreGrade(getSelectString(wCampos, FCodEmpTreeView, FRefInicial, FRefFinal, FCodPeriodo, "", "1", "", "", {}, {},
                            TTextoSQL("BDCODEMP, BDCODPERIODO, BDREFERENCIA desc, BDCODQUADRO, BDNUMCAMPO")));
  CriaFilhos(prGroups, getSelectStringReferencias(FRefInicial, FRefFinal, FCodPeriodo, prNivelEmpresa),
             [](TDAOFactory& d) { return getReferenciaComBarra(d.CampoInteiro("BDREFERENCIA")); });
}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::CriaNivelQuadrosTitulo(TStrings& prGroups, int prNivelEmpresa,
                                                                      int prNivelReferencia, const TTextoSQL& prWhere) {
  FQuadroTreeView.clear();
  DefineEmpRef(prNivelEmpresa, prNivelReferencia);
  // The same reference serves as both limits, which narrows the procedure's range to the selected
  // month.
  AbreGrade(getSelectString(TTextoSQL("BDNUMCAMPO, BDDESCRICAO, BDVALOR"), FCodEmpTreeView, FRefTreeView, FRefTreeView,
                            FCodPeriodo, "", "1", "", "", prWhere, {}, {}));
  // This start is kept only when the caller gives a condition. Otherwise the assignment below
  // replaces it, and the children are the rows without field number whose classification has no
  // dot: "1" passes, "1.1" does not.
  TTextoSQL wFilhos("(bdtipo = 0)");
  if (!Trim(prWhere.Texto()).empty())
    wFilhos << " and " << prWhere;
  else
    wFilhos = TTextoSQL("(bdnumcampo is null) and (bdclassificacao not containing '.')");
  // The classification leads the caption, as in "1 - Nome", so that getCodigoNoStr can recover "1"
  // for the next level.
  CriaFilhos(prGroups,
             getSelectString(TTextoSQL("distinct BDCLASSIFICACAO, BDDESCRICAO"), FCodEmpTreeView, FRefTreeView, FRefTreeView,
                             FCodPeriodo, "", "1", "", "", wFilhos, {}, TTextoSQL("BDCLASSIFICACAO")),
             [](TDAOFactory& d) { return Trim(d.CampoTexto("BDCLASSIFICACAO")) + " - " + d.CampoTexto("BDDESCRICAO"); });
}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::CriaNivelQuadrosAnalitico(TStrings& prGroups, int prNivelEmpresa,
                                                                         int prNivelReferencia,
                                                                         int prNivelQuadroTitulo) {
  DefineEmpRef(prNivelEmpresa, prNivelReferencia);
  // The code of the title node becomes the classification argument of both queries, restricting
  // grid and children to that quadro.
  FQuadroTreeView = getCodigoNoStr(prNivelQuadroTitulo);
  AbreGrade(getSelectString(TTextoSQL("BDNUMCAMPO, BDDESCRICAO, BDVALOR"), FCodEmpTreeView, FRefTreeView, FRefTreeView,
                            FCodPeriodo, FQuadroTreeView, "1", "", "", {}, {}, {}));
  // Rows with a field number belong to the grid; the children are the quadro rows of kind 1, in
  // order of classification.
  CriaFilhos(prGroups,
             getSelectString(TTextoSQL("distinct BDCLASSIFICACAO, BDDESCRICAO"), FCodEmpTreeView, FRefTreeView, FRefTreeView,
                             FCodPeriodo, FQuadroTreeView, "1", "", "", TTextoSQL("(bdnumcampo is null) and (bdtipo = 1)"), {},
                             TTextoSQL("BDCLASSIFICACAO")),
             [](TDAOFactory& d) { return d.CampoTexto("BDDESCRICAO"); });
}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::CriaNivelNaturezas(TStrings& prGroups, int prNivelEmpresa,
                                                                  int prNivelReferencia, int prNivelQuadroAnalitico) {
  DefineEmpRef(prNivelEmpresa, prNivelReferencia);
  FQuadroTreeView = getCodigoNoStr(prNivelQuadroAnalitico);
  AbreGrade(getSelectString(TTextoSQL("BDNUMCAMPO, BDDESCRICAO, BDVALOR"), FCodEmpTreeView, FRefTreeView, FRefTreeView,
                            FCodPeriodo, FQuadroTreeView, "1", "", "", {}, {}, {}));
  CriaFilhos(prGroups, getSelectStringNaturezas(prNivelEmpresa, prNivelReferencia, prNivelQuadroAnalitico),
             [](TDAOFactory& d) {
               // Puts a dot after the first digit: 5102 is shown as "5.102". Copy takes at most
               // three digits after it, so a prefix may have no more than four.
               const std::string w = std::to_string(d.CampoInteiro("BDPREFIXONAT"));
               return Copy(w, 1, 1) + "." + Copy(w, 2, 3);
             });
}

void TfrConsulta_Padrao_TreeView_Apuracao_GIA::FiltraNivelNatureza(TStrings&, int prNivelEmpresa,
                                                                   int prNivelReferencia, int prNivelClassificacao) {
  // Last level: it filters the grid and adds no nodes, which is why the groups parameter has no
  // name.
  DefineEmpRef(prNivelEmpresa, prNivelReferencia);
  FQuadroTreeView = getCodigoNoStr(prNivelClassificacao);
  const TTreeNode* wNo = tvGrupos->Selected();
  // Undoes the dot of the caption, so "5.102" is passed as 5102; left in, it would make Argumento
  // raise. Without a selected node the text is empty and the argument becomes null.
  const std::string wNatureza = wNo ? StringReplace(wNo->Text(), ".", "", {rfReplaceAll}) : std::string();
  AbreGrade(getSelectString(TTextoSQL("BDNUMCAMPO, BDDESCRICAO, BDVALOR"), FCodEmpTreeView, FRefTreeView, FRefTreeView,
                            FCodPeriodo, FQuadroTreeView, "1", "", wNatureza, {}, {}, {}));
}

}  // namespace escrita
