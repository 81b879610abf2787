/*
 * Builds the SQL that the quadro and formula managers of the declarations share, deriving table
 * and column names from the table each manager is bound to. NomeTabela gives the name,
 * GetCodigoDeclaracao cuts the declaration code out of it, and GetCampoChave and GetCampoDescricao
 * turn that code into columns; the state base overrides these three steps, so the queries follow
 * the bound table. Most lookups end in CommandText, while new codes come from a server client. The
 * formula base needs its state set before its tree query is built.
 */
#include "assessment/config/uConfiguracaoQuadrosPadraoMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- quadro-type registry

TOKA_BASE_TCONFTIPOQUADROMGR* TOKA_BASE_TCONFTIPOQUADROMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFTIPOQUADROMGR>(prOwner, LigacaoTabela("OKA_BASE_TCONFTIPOQUADRO", prCad));
}

// An unknown code is no error here; the query just brings no row.
void TOKA_BASE_TCONFTIPOQUADROMGR::GetSelectEdit(int prCodTipo) {
  TTextoSQL w("select BDCODTIPO, BDDESCTIPO from OKA_BASE_TCONFTIPOQUADRO where BDCODTIPO = ");
  w << prCodTipo;
  CommandText(w.Texto());
}

// ---- federal quadro base

TConfiguracaoQuadrosPadraoMGR* TConfiguracaoQuadrosPadraoMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  // Bound to the quadro-type table itself, so a query built from NomeTabela would read that table;
  // GetSelectEdit_TipoQuadroEspecifico names its tables in its own text and does not depend on the
  // binding.
  return CriaMgrTabela<TConfiguracaoQuadrosPadraoMGR>(prOwner, LigacaoTabela("OKA_BASE_TCONFFEFTIPOQUADRO", prCad));
}

bool TConfiguracaoQuadrosPadraoMGR::Inicializa() {
  TDAOFactory::Inicializa();
  FStr.clear();
  FImp.clear();
  return true;
}

// Upper case matters because the prefix tests and the comparison with "DIME" in the state base are
// case-sensitive.
std::string TConfiguracaoQuadrosPadraoMGR::NomeTabela() const { return UpperCase(NomeLogico(GetTableName())); }

std::string TConfiguracaoQuadrosPadraoMGR::GetCodigoDeclaracao() {
  const std::string t = NomeTabela();
  // The prefix takes 14 characters and the final letter one, so an 18-character name keeps 3. The
  // size test comes first because size() is unsigned and a shorter name would wrap the
  // subtraction. The prefix itself is not checked, only skipped.
  return t.size() > 15 ? t.substr(14, t.size() - 15) : std::string();
}

// The code comes through a virtual call, so a class that overrides GetCodigoDeclaracao changes
// this column too; IPI gives BDCODQIPI.
std::string TConfiguracaoQuadrosPadraoMGR::GetCampoChave() { return "BDCODQ" + GetCodigoDeclaracao(); }
std::string TConfiguracaoQuadrosPadraoMGR::GetCampoDescricao() { return "BDDESCQ" + GetCodigoDeclaracao(); }

void TConfiguracaoQuadrosPadraoMGR::GetSelectConsulta() {
  TTextoSQL w("select Q.*, T.BDDESCCONFTIPO from ");
  // The left join keeps quadros that have no type, with a null description.
  w.Identificador(NomeTabela()) << " Q left join OKA_BASE_TCONFFEFTIPOQUADRO T on (T.BDCODTIPO = Q.BDCODTIPO) order by "
                                   "Q.BDCLASSIFICACAO";
  CommandText(w.Texto());
}

void TConfiguracaoQuadrosPadraoMGR::GetSelectEdit_codigoYK(const Variant& prValor,
                                                           const std::vector<std::string>& prCamposAux) {
  TTextoSQL w("select ");
  w.Identificador(GetCampoDescricao()) << ", BDTIPO, BDCLASSIFICACAO";
  for (const std::string& c : prCamposAux) {
    w << ", ";
    w.Identificador(c);
  }
  w << " from ";
  w.Identificador(NomeTabela()) << " where ";
  // A null value searches for code 0 instead of leaving the condition out, so the query never
  // widens to the whole table.
  w.Identificador(GetCampoChave()) << " = " << (prValor.IsNull() ? 0 : static_cast<int>(prValor.AsInt64Def()));
  CommandText(w.Texto());
}

void TConfiguracaoQuadrosPadraoMGR::GetSelectEdit_TipoQuadroEspecifico(const Variant& prVal, int prTipoQ,
                                                                       const std::vector<int>& prVariosTiposQ) {
  // A type linked to several of the requested taxes would come back once for each link without the
  // distinct.
  TTextoSQL w(
      "select distinct T.BDCODTIPO, T.BDDESCCONFTIPO from OKA_BASE_TCONFFEFTIPOQUADRO T join OKA_BASE_TIMPQFED I "
      "on (I.BDCODTIPO = T.BDCODTIPO) where I.BDCODIMPFED ");
  // A filled list takes precedence and prTipoQ is then ignored. The empty list needs its own
  // branch because "in ()" is not valid SQL; {1, 3} gives "in (1, 3)".
  if (prVariosTiposQ.empty()) {
    w << "= " << prTipoQ;
  } else {
    w << "in (";
    for (size_t i = 0; i < prVariosTiposQ.size(); ++i) {
      if (i) w << ", ";
      w << prVariosTiposQ[i];
    }
    w << ")";
  }
  if (!prVal.IsNull()) w << " and T.BDCODTIPO = " << static_cast<int>(prVal.AsInt64Def());
  w << " order by T.BDCODTIPO";
  CommandText(w.Texto());
}

// Unlike GetSelectEdit_TipoQuadroEspecifico, this text has no distinct and no order, so a caller
// that needs an order must append it.
std::string TConfiguracaoQuadrosPadraoMGR::GetquadrosImpostos(int prImp) {
  TTextoSQL w(
      "select T.BDCODTIPO, T.BDDESCCONFTIPO from OKA_BASE_TCONFFEFTIPOQUADRO T join OKA_BASE_TIMPQFED I on "
      "(I.BDCODTIPO = T.BDCODTIPO) where I.BDCODIMPFED = ");
  w << prImp;
  return w.Texto();
}

// One query answers two questions: whether the parent exists and whether the new classification is
// already taken. The caller tells them apart by the classification returned. For a quadro moving
// to 01.02, a row 01 is the parent and a row 01.02 is a clash.
void TConfiguracaoQuadrosPadraoMGR::GetConsultaEdit_classificacao(const std::string& prClassAnt,
                                                                  const std::string& prClassAtu, int prCodigo) {
  TTextoSQL w("select BDCLASSIFICACAO from ");
  w.Identificador(NomeTabela()) << " where (BDCLASSIFICACAO = ";
  w.Literal(prClassAnt);
  w << " and ";
  w.Identificador(GetCampoChave()) << " <> " << prCodigo << ") or (BDCLASSIFICACAO = ";
  w.Literal(prClassAtu);
  w << " and ";
  w.Identificador(GetCampoChave()) << " <> " << prCodigo << ")";
  CommandText(w.Texto());
}

// ---- state quadro base

TOKA_ESTADOS_TCONFGIAQPADRAOMGR* TOKA_ESTADOS_TCONFGIAQPADRAOMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAQPADRAOMGR>(prOwner, LigacaoTabela("OKA_BASE_TCONFFEFTIPOQUADRO", prCad));
}

// The state declarations kept in OKA_BASE_ tables (DAMEF, DOT, DFC, DECLAN-RJ) name their columns in
// the federal manner.
std::string TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetCodigoDeclaracao() {
  const std::string t = NomeTabela();
  // The qualified call runs the federal cut directly; an unqualified one would come back to this
  // override without end.
  if (t.rfind("OKA_ESTADOS_TCONF", 0) != 0) return TOKA_ESTADOS_TCONFGIAQPADRAO::GetCodigoDeclaracao();
  // Here the prefix takes 17 characters, so OKA_ESTADOS_TCONFDIMEQ, with 22, keeps the 4 of DIME.
  return t.size() > 18 ? t.substr(17, t.size() - 18) : std::string();
}

std::string TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetCampoChave() {
  // The base method calls GetCodigoDeclaracao virtually, which tests the prefix again and arrives
  // at the federal cut, so the column ends in the declaration code.
  if (NomeTabela().rfind("OKA_ESTADOS_TCONF", 0) != 0) return TOKA_ESTADOS_TCONFGIAQPADRAO::GetCampoChave();
  return GetCodigoDeclaracao() == "DIME" ? "BDCODQDIME" : "BDCODQUADRO";
}

std::string TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetCampoDescricao() {
  if (NomeTabela().rfind("OKA_ESTADOS_TCONF", 0) != 0) return TOKA_ESTADOS_TCONFGIAQPADRAO::GetCampoDescricao();
  return GetCodigoDeclaracao() == "DIME" ? "BDDESCQDIME" : "BDDESCQUADRO";
}

// This is an overload and not an override of the federal GetSelectConsulta(): a call without
// argument through a base pointer still runs the federal query.
void TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetSelectConsulta(int prUF) {
  TTextoSQL w("select Q.*, T.BDDESCTIPO from ");
  w.Identificador(NomeTabela()) << " Q left join OKA_BASE_TCONFTIPOQUADRO T on (T.BDCODTIPO = Q.BDCODTIPO)";
  // The first two characters are compared as text, and the third must be a dot or absent: 84 and
  // 84.1 pass, while 841 does not.
  if (prUF == 24)
    w << " where (substring(Q.BDCLASSIFICACAO from 1 for 2) between '80' and '85' or substring(Q.BDCLASSIFICACAO "
         "from 1 for 2) between '90' and '94') and (char_length(Q.BDCLASSIFICACAO) = 2 or substring(Q.BDCLASSIFICACAO "
         "from 3 for 1) = '.')";
  w << " order by Q.BDCLASSIFICACAO";
  CommandText(w.Texto());
}

void TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetSelectEdit_codigoYK(const Variant& prValor) {
  TTextoSQL w("select * from ");
  w.Identificador(NomeTabela()) << " where ";
  w.Identificador(GetCampoChave()) << " = " << (prValor.IsNull() ? 0 : static_cast<int>(prValor.AsInt64Def()));
  CommandText(w.Texto());
}

void TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetSelectEdit_TipoQuadroEspecifico(const Variant& prVal, int prUF, int prTipo) {
  TTextoSQL w;
  // With a state, the inner join drops types not assigned to it. Without one, prTipo is ignored
  // and "where 1 = 1" gives the optional condition below a where to attach to.
  if (prUF != 0) {
    w << "select T.BDCODTIPO, T.BDDESCTIPO, U.BDTIPOIMP from OKA_BASE_TCONFTIPOQUADRO T join OKA_BASE_TCONFQUF U on "
         "(U.BDCODTIPO = T.BDCODTIPO) where U.BDCODUF = "
      << prUF << " and U.BDTIPOIMP = " << prTipo;
  } else {
    w << "select T.BDCODTIPO, T.BDDESCTIPO, U.BDCODUF, UF.BDSIGLAUF, U.BDTIPOIMP from OKA_BASE_TCONFTIPOQUADRO T "
         "left join OKA_BASE_TCONFQUF U on (U.BDCODTIPO = T.BDCODTIPO) left join TUF UF on (UF.BDCODUF = U.BDCODUF) "
         "where 1 = 1";
  }
  if (!prVal.IsNull()) w << " and T.BDCODTIPO = " << static_cast<int>(prVal.AsInt64Def());
  // Column 1 is BDCODTIPO in both selects, so one order clause serves the two.
  w << " order by 1";
  CommandText(w.Texto());
}

void TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetConsultaEdit_classificacao(const std::string& prClassAnt,
                                                                    const std::string& prClassAtu, int prCodigo) {
  TTextoSQL w("select BDCLASSIFICACAO from ");
  w.Identificador(NomeTabela()) << " where (BDCLASSIFICACAO = ";
  w.Literal(prClassAnt);
  w << ") or (BDCLASSIFICACAO = ";
  w.Literal(prClassAtu);
  w << " and ";
  w.Identificador(GetCampoChave()) << " <> " << prCodigo << ")";
  CommandText(w.Texto());
}

int TOKA_ESTADOS_TCONFGIAQPADRAOMGR::GetChave_CodQuadroGIA(const std::string& prNomeTabela,
                                                           const std::string& prNomeCampo, int prChave) {
  // The client lives only for this call and works on this object's connection; the unique_ptr
  // releases it even when the call throws.
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_CodQuadroGIA(prNomeTabela, prNomeCampo, prChave);
}

// ---- state formula base

bool TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::Inicializa() {
  TOKA_ESTADOS_TCONFGIAFORMPADRAO::Inicializa();
  // Initialising drops the state, so a value given with SetSiglaUF beforehand is lost.
  FSiglaUF.clear();
  return true;
}

int TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetChave_NumCampoGIA(const std::string& prNomeTabela,
                                                             const std::string& prNomeCampo, int prChave) {
  auto w = std::make_unique<TYKMetodosClient>(&Conexao());
  return w->GetChave_NumCampoGIA(prNomeTabela, prNomeCampo, prChave);
}

std::string TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::GetConsultaPadraoTreeViewGrouPlano(int prPlano, int prGrupo,
                                                                                   const std::string& prClasseQuadro) {
  // The base result is discarded; only the text built below is returned.
  TConfiguracaoFormuladbmgr::GetConsultaPadraoTreeViewGrouPlano(prPlano, prGrupo, prClasseQuadro);
  // SetUF has to run before the text is built, because FSiglaUF is read there.
  SetUF();
  // The procedure takes the class before the group, unlike this method's parameters: plan 3, group
  // 2, class 01 and state SP give (3,'01',2,'SP').
  return "select * from SP_TREEVIEW_CONS_GIA_FORMULA(" + std::to_string(prPlano) + "," + QuotedStr(prClasseQuadro) +
         "," + std::to_string(prGrupo) + "," + QuotedStr(FSiglaUF) + ")";
}

void TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR::Show(TComponent* prOwner) {
  // A missing edit, a blank text and a text that is not a number all become 0 and stop at the
  // warning, so the edit is known to exist further down.
  const int wPlano = FEditCodPlano ? StrToIntDef(Trim(FEditCodPlano->Text()), 0) : 0;
  if (wPlano == 0) {
    DlgWarOk("Plano de configuração não informado!");
    return;
  }
  TConfiguracaoFormuladbmgr::Show(prOwner);
  std::vector<TObjetoTela> wObjetos{TObjetoTela(FEditCodPlano)};
  // The plan edit stays first in the list; the tree's data object follows only when there is one.
  if (TDAOFactory* wDao = GetDaoTreeviewConsulta(prOwner)) wObjetos.emplace_back(wDao);
  TPackagesUtil::CarregaFormParamsObj("TfrConsultaTreeviewFormulaGias", prOwner, wObjetos);
}

}  // namespace escrita
