#include "export/imobiliario/uSQLRelOperImob.h"

#include <memory>
#include <vector>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uSQLRelOperImob_ {

struct TCampoRel {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
};

const std::vector<TCampoRel> cCodigos = {
    {"BDCODEMP", ftInteger, 0}, {"BDCODEMPREENDIMENTO", ftInteger, 0}, {"BDCODIGOUNIIMOB", ftInteger, 0}};

TClientDataSet* NovoDataSet(TComponent* prOwner, const std::vector<TCampoRel>& prCampos, const std::string& prIndice) {
  auto* d = new TClientDataSet(prOwner);
  for (const TCampoRel& c : cCodigos) d->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  for (const TCampoRel& c : prCampos) d->AddFieldDef(c.Nome, c.Tipo, c.Tamanho);
  d->CreateDataSet();
  d->SetIndexFieldNames(prIndice);
  return d;
}

// One dataset row per result row, the columns of the same names copied; left on its first row.
void CopiaLinhas(const TTextoSQL& prSQL, TClientDataSet& prDestino) {
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(prSQL.Texto());
  const std::vector<std::string> wColunas = q->FieldNames();
  for (q->First(); !q->Eof(); q->Next()) {
    prDestino.Append();
    for (const std::string& c : wColunas)
      if (prDestino.TemCampo(c)) prDestino.SetValue(c, q->FN(c).IsNull() ? Variant() : q->FN(c).AsVariant());
    prDestino.Post();
  }
  prDestino.First();
}

// The participant's name from its rows of the latest reference, its CNPJ/CPF from the registry.
constexpr TTextoSQL::TTrecho cParticipante =
    " LEFT JOIN TTERCEIRO T ON (T.BDCODTER = O.BDCODTER)"
    " LEFT JOIN TTERCEIRO_REF TR ON (TR.BDCODTER = O.BDCODTER AND TR.BDREFEMP = "
    "(SELECT MAX(R2.BDREFEMP) FROM TTERCEIRO_REF R2 WHERE R2.BDCODTER = O.BDCODTER))";

}  // namespace uSQLRelOperImob_

using namespace uSQLRelOperImob_;

TSQLRelOperImob::TSQLRelOperImob(TComponent* prOwner) : FOwner(prOwner) {}

TSQLRelOperImob::~TSQLRelOperImob() {
  delete FClientDataSetSaldoInicial;
  delete FClientDataSetEntNoPeriodo;
  delete FClientDataSetSaiNoPeriodo;
  delete FClientDataSetSaiFinalPer;
  delete FClientDataSetOperImob;
}

void TSQLRelOperImob::CriaClientDataSets() {
  delete FClientDataSetSaldoInicial;
  delete FClientDataSetEntNoPeriodo;
  delete FClientDataSetSaiNoPeriodo;
  delete FClientDataSetSaiFinalPer;
  delete FClientDataSetOperImob;
  FClientDataSetSaldoInicial = NovoDataSet(FOwner,
                                           {{"BDDESCRICAO", ftString, 500},
                                            {"BDAREA", ftCurrency, 0},
                                            {"BDNOMCID", ftString, 40},
                                            {"BDNOMEEMPRE", ftString, 500},
                                            {"BDENDERECO", ftString, 60},
                                            {"BDNURMERO", ftString, 10},
                                            {"BDBAIRRO", ftString, 50},
                                            {"BDSIGLAUF", ftString, 2},
                                            {"BDTIPOEMPREENDEXP", ftString, 2},
                                            {"BDDESCTIPOEMPREF200", ftString, 100}},
                                           "BDCODEMP;BDCODEMPREENDIMENTO");
  FClientDataSetEntNoPeriodo = NovoDataSet(FOwner,
                                           {{"BDDATADISTRATO", ftDate, 0},
                                            {"BDDESCRICAO", ftString, 500},
                                            {"BDVLRINCIALVENDA", ftCurrency, 0},
                                            {"BDCGCTER", ftString, 18},
                                            {"BDNOMETER", ftString, 100}},
                                           "BDCODEMP;BDCODEMPREENDIMENTO;BDCODIGOUNIIMOB");
  FClientDataSetSaiNoPeriodo = NovoDataSet(FOwner,
                                           {{"BDDATACONTRATO", ftDate, 0},
                                            {"BDDESCRICAO", ftString, 500},
                                            {"BDVLRINCIALVENDA", ftCurrency, 0},
                                            {"BDCGCTER", ftString, 18},
                                            {"BDNOMETER", ftString, 100}},
                                           "BDCODEMP;BDCODEMPREENDIMENTO;BDCODIGOUNIIMOB");
  FClientDataSetSaiFinalPer = NovoDataSet(FOwner, {{"BDDESCRICAO", ftString, 500}, {"BDAREA", ftCurrency, 0}},
                                          "BDCODEMP;BDCODEMPREENDIMENTO");
  FClientDataSetOperImob = NovoDataSet(FOwner,
                                       {{"BDNOMEEMPRE", ftString, 500},
                                        {"BDCODTER", ftInteger, 0},
                                        {"BDNOMETER", ftString, 100},
                                        {"BDCGCTER", ftString, 18},
                                        {"BDDATAPGTO", ftDate, 0},
                                        {"BDDESCRICAO", ftString, 500},
                                        {"BDVLRTOTRECPAR", ftCurrency, 0},
                                        {"BDDESCONTOPAR", ftCurrency, 0},
                                        {"BDJUROSPAR", ftCurrency, 0},
                                        {"BDMULTAPAR", ftCurrency, 0},
                                        {"BDACRESCIMOPAR", ftCurrency, 0},
                                        {"BDVLRORIGPARCELA", ftCurrency, 0}},
                                       "BDCODEMP;BDCODEMPREENDIMENTO");
}

bool TSQLRelOperImob::TemEmpresas() const {
  return FedCodEmp && !FedCodEmp->GetListaSelecionados().empty() && FdtDataInicial && FdtDataFinal;
}

TTextoSQL TSQLRelOperImob::Filtros(TTextoSQL::TTrecho prAlias) const {
  TTextoSQL w;
  const int wEmpre = FedCodEmpreendimento ? FedCodEmpreendimento->GetCodigo() : 0;
  if (wEmpre > 0) {
    w << " AND " << prAlias << ".BDCODEMPREENDIMENTO = " << wEmpre;
    const int wUnid = FedCodigoUniImob ? FedCodigoUniImob->GetCodigo() : 0;
    if (wUnid > 0) w << " AND " << prAlias << ".BDCODIGOUNIIMOB = " << wUnid;
  }
  const int wTer = FedCodTer ? FedCodTer->GetCodigo() : 0;
  if (wTer > 0) w << " AND " << prAlias << ".BDCODTER = " << wTer;
  return w;
}

TTextoSQL TSQLRelOperImob::GetSqlSaldoInicial(bool prIsSaldoFinal) const {
  TTextoSQL w("SELECT U.BDCODEMP, U.BDCODEMPREENDIMENTO, U.BDCODIGOUNIIMOB, U.BDDESCRICAO, U.BDAREA");
  if (!prIsSaldoFinal)
    w << ", E.BDNOMEEMPRE, (COALESCE(E.BDLOGRADOURO, '') || ' ' || COALESCE(E.BDENDERECO, '') || "
         "CASE WHEN COALESCE(E.BDNURMERO, '') <> '' THEN ', ' || E.BDNURMERO ELSE '' END) AS BDENDERECO, "
         "E.BDNURMERO, E.BDBAIRRO, CID.BDNOMCID, UF.BDSIGLAUF, TP.BDTIPOEMPREENDEXP, "
         "TP.BDDESCRICAO AS BDDESCTIPOEMPREF200";
  w << " FROM OKA_BASE_TCADUNIDIMOBILIARIA U";
  if (!prIsSaldoFinal)
    w << " LEFT JOIN OKA_EMP_TCADEMPREENDIMENTO E ON (E.BDCODEMP = U.BDCODEMP AND "
         "E.BDCODEMPREENDIMENTO = U.BDCODEMPREENDIMENTO)"
         " LEFT JOIN TCIDADE CID ON (CID.BDCODCID = E.BDCODCID)"
         " LEFT JOIN TUF UF ON (UF.BDCODUF = CID.BDCODUF)"
         " LEFT JOIN OKA_BASE_TTABTIPOEMPREF200 TP ON (TP.BDTIPOEMPREEND = E.BDTIPOEMPREEND)";
  w << " WHERE " << FedCodEmp->GetSQLMultiSelectString("U.BDCODEMP");
  // Held at the start: no sale signed before it and still standing then (a sale cancelled before
  // the start gave the unit back).
  w << " AND NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O WHERE O.BDCODEMP = U.BDCODEMP AND "
       "O.BDCODEMPREENDIMENTO = U.BDCODEMPREENDIMENTO AND O.BDCODIGOUNIIMOB = U.BDCODIGOUNIIMOB AND "
       "O.BDDATACONTRATO < ";
  w.Data(FdtDataInicial->GetData()) << " AND (O.BDDATADISTRATO IS NULL OR O.BDDATADISTRATO >= ";
  w.Data(FdtDataInicial->GetData()) << "))";
  if (FedCodEmp->GetListaSelecionados().size() == 1) w << Filtros("U");
  return w;
}

TTextoSQL TSQLRelOperImob::GetSqlEntradasNoPeriodo(bool prIsEntNoPer) const {
  TTextoSQL w("SELECT O.BDCODEMP, O.BDCODEMPREENDIMENTO, O.BDCODIGOUNIIMOB, U.BDDESCRICAO, U.BDAREA");
  if (!prIsEntNoPer)
    w << ", O.BDDATADISTRATO, O.BDVLRINCIALVENDA, T.BDCGCTER, COALESCE(TR.BDNOMETER, T.BDNOMETER) AS BDNOMETER";
  w << " FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O"
       " LEFT JOIN OKA_BASE_TCADUNIDIMOBILIARIA U ON (U.BDCODEMP = O.BDCODEMP AND "
       "U.BDCODEMPREENDIMENTO = O.BDCODEMPREENDIMENTO AND U.BDCODIGOUNIIMOB = O.BDCODIGOUNIIMOB)";
  if (!prIsEntNoPer) w << cParticipante;
  w << " WHERE " << FedCodEmp->GetSQLMultiSelectString("O.BDCODEMP") << " AND O.BDDATADISTRATO BETWEEN ";
  w.Data(FdtDataInicial->GetData()) << " AND ";
  w.Data(FdtDataFinal->GetData());
  w << Filtros("O");
  return w;
}

TTextoSQL TSQLRelOperImob::GetSqlSaidaNoPeriodo(bool prIsSaiNoPer) const {
  TTextoSQL w("SELECT O.BDCODEMP, O.BDCODEMPREENDIMENTO, O.BDCODIGOUNIIMOB, U.BDDESCRICAO, U.BDAREA");
  if (!prIsSaiNoPer)
    w << ", O.BDDATACONTRATO, O.BDVLRINCIALVENDA, T.BDCGCTER, COALESCE(TR.BDNOMETER, T.BDNOMETER) AS BDNOMETER";
  w << " FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O"
       " LEFT JOIN OKA_BASE_TCADUNIDIMOBILIARIA U ON (U.BDCODEMP = O.BDCODEMP AND "
       "U.BDCODEMPREENDIMENTO = O.BDCODEMPREENDIMENTO AND U.BDCODIGOUNIIMOB = O.BDCODIGOUNIIMOB)";
  if (!prIsSaiNoPer) w << cParticipante;
  w << " WHERE " << FedCodEmp->GetSQLMultiSelectString("O.BDCODEMP") << " AND (O.BDDATACONTRATO BETWEEN ";
  w.Data(FdtDataInicial->GetData()) << " AND ";
  w.Data(FdtDataFinal->GetData()) << " OR O.BDDATADISTRATO BETWEEN ";
  w.Data(FdtDataInicial->GetData()) << " AND ";
  w.Data(FdtDataFinal->GetData()) << ")";
  w << Filtros("O");
  return w;
}

void TSQLRelOperImob::GetDadosSaldoInicial() { CopiaLinhas(GetSqlSaldoInicial(false), *FClientDataSetSaldoInicial); }
void TSQLRelOperImob::GetEntradasNoPeriodo() {
  CopiaLinhas(GetSqlEntradasNoPeriodo(false), *FClientDataSetEntNoPeriodo);
}
void TSQLRelOperImob::GetSaidasNoPeriodo() { CopiaLinhas(GetSqlSaidaNoPeriodo(false), *FClientDataSetSaiNoPeriodo); }

void TSQLRelOperImob::GetSaidasFinalPeriodo() {
  TTextoSQL w("SELECT S.BDCODEMP, S.BDCODEMPREENDIMENTO, S.BDCODIGOUNIIMOB, S.BDDESCRICAO, S.BDAREA FROM (");
  w << GetSqlSaldoInicial(true) << " UNION ALL " << GetSqlEntradasNoPeriodo(true) << ") S";
  // Held at the end: no sale signed in the period and still standing at its end.
  w << " WHERE NOT EXISTS (SELECT 1 FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O WHERE O.BDCODEMP = S.BDCODEMP AND "
       "O.BDCODEMPREENDIMENTO = S.BDCODEMPREENDIMENTO AND O.BDCODIGOUNIIMOB = S.BDCODIGOUNIIMOB AND "
       "O.BDDATACONTRATO BETWEEN ";
  w.Data(FdtDataInicial->GetData()) << " AND ";
  w.Data(FdtDataFinal->GetData()) << " AND (O.BDDATADISTRATO IS NULL OR O.BDDATADISTRATO > ";
  w.Data(FdtDataFinal->GetData()) << ")" << Filtros("O") << ")";
  w << " GROUP BY S.BDCODEMP, S.BDCODEMPREENDIMENTO, S.BDCODIGOUNIIMOB, S.BDDESCRICAO, S.BDAREA";
  CopiaLinhas(w, *FClientDataSetSaiFinalPer);
}

void TSQLRelOperImob::GetPagamentos() {
  TTextoSQL w(
      "SELECT O.BDCODEMP, O.BDCODEMPREENDIMENTO, O.BDCODIGOUNIIMOB, E.BDNOMEEMPRE, O.BDCODTER, "
      "COALESCE(TR.BDNOMETER, T.BDNOMETER) AS BDNOMETER, T.BDCGCTER, P.BDDATAPGTO, U.BDDESCRICAO, "
      "SUM(COALESCE(P.BDVLRTOTRECPAR, 0)) AS BDVLRTOTRECPAR, SUM(COALESCE(P.BDDESCONTOPAR, 0)) AS BDDESCONTOPAR, "
      "SUM(COALESCE(P.BDJUROSPAR, 0)) AS BDJUROSPAR, SUM(COALESCE(P.BDMULTAPAR, 0)) AS BDMULTAPAR, "
      "SUM(COALESCE(P.BDACRESCIMOPAR, 0)) AS BDACRESCIMOPAR, "
      "SUM(COALESCE(P.BDVLRORIGPARCELA, 0)) AS BDVLRORIGPARCELA "
      "FROM OKA_EMP_TMOVOPIMOBILIARIA_F200 O "
      "JOIN OKA_EMP_TMOVOPIMOBI_F200_PGTO P ON (P.BDCODEMP = O.BDCODEMP AND P.BDCHAVE = O.BDCHAVE) "
      "LEFT JOIN OKA_EMP_TCADEMPREENDIMENTO E ON (E.BDCODEMP = O.BDCODEMP AND "
      "E.BDCODEMPREENDIMENTO = O.BDCODEMPREENDIMENTO) "
      "LEFT JOIN OKA_BASE_TCADUNIDIMOBILIARIA U ON (U.BDCODEMP = O.BDCODEMP AND "
      "U.BDCODEMPREENDIMENTO = O.BDCODEMPREENDIMENTO AND U.BDCODIGOUNIIMOB = O.BDCODIGOUNIIMOB)");
  w << cParticipante;
  w << " WHERE " << FedCodEmp->GetSQLMultiSelectString("O.BDCODEMP") << " AND P.BDDATAPGTO BETWEEN ";
  w.Data(FdtDataInicial->GetData()) << " AND ";
  w.Data(FdtDataFinal->GetData());
  w << Filtros("O");
  w << " GROUP BY O.BDCODEMP, O.BDCODEMPREENDIMENTO, O.BDCODIGOUNIIMOB, E.BDNOMEEMPRE, O.BDCODTER, "
       "COALESCE(TR.BDNOMETER, T.BDNOMETER), T.BDCGCTER, P.BDDATAPGTO, U.BDDESCRICAO";
  CopiaLinhas(w, *FClientDataSetOperImob);
}

void TSQLRelOperImob::MontaSql() {
  CriaClientDataSets();
  // No company selected: the datasets stay empty (a query over no company reads nothing).
  if (!TemEmpresas()) return;
  if (FrgModelo && FrgModelo->ItemIndex() != 0) {
    GetPagamentos();
    return;
  }
  GetDadosSaldoInicial();
  GetEntradasNoPeriodo();
  GetSaidasNoPeriodo();
  GetSaidasFinalPeriodo();
}

}  // namespace escrita
