#include "export/federal/uSQLRelPERDComp.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uSQLRelPERDComp_ {

// One row of the data query: a company's requests of one reference month.
struct TLinhaPERDComp {
  int CodEmp = 0;
  int RefLan = 0;
  std::string RefImp;
  Currency VlrPer, VlrDComp, VlrSemSaldo;
};

std::string RefImp(int prRef) {
  const std::string w = IntToStr(prRef);
  return w.size() == 6 ? w.substr(4, 2) + "/" + w.substr(0, 4) : w;
}

// The companies of the edit: its code when it holds one, else its list.
std::vector<int> Empresas(const TEdit_Codigo_Search_KVT* prEdit) {
  if (!prEdit) return {};
  if (prEdit->GetCodigo() >= 1) return {prEdit->GetCodigo()};
  return prEdit->GetListaSelecionados();
}

TTextoSQL CondicaoEmpresas(const TEdit_Codigo_Search_KVT* prEdit, const std::string& prCampo) {
  if (prEdit && prEdit->GetCodigo() >= 1) {
    TTextoSQL w;
    w.Identificador(prCampo) << " = " << prEdit->GetCodigo();
    return w;
  }
  if (prEdit) return prEdit->GetSQLMultiSelectString(prCampo);
  return TTextoSQL("1 = 0");
}

// GetSQLDados: the counted requests of the companies and period, by company and reference.
TTextoSQL GetSQLDados(const TEdit_Codigo_Search_KVT* prEdit, TDateTime prIni, TDateTime prFim) {
  TTextoSQL w("select D.BDCODEMP, D.BDREFLAN, D.BDREFIMP, coalesce(sum(D.BDVALOR), 0) as BDVLRPER,"
              " coalesce(sum(D.BDVLRDCOMP), 0) as BDVLRDCOMP,"
              " coalesce(sum(case when D.BDBANCARIA = 'TRUE' then D.BDVALOR else 0 end), 0) as BDVLRSEMSALDO"
              " from (select p.BDCODEMP, p.BDREFLAN, p.BDVALOR,"
              " coalesce((select sum(C.BDVALOR) from OKA_EMP_TMOVDCOMP C where C.BDCODEMP = p.BDCODEMP and"
              " C.BDCHAVE = p.BDCHAVE and coalesce(C.BDCANCELADA, 'FALSE') <> 'TRUE'), 0) as BDVLRDCOMP,"
              " p.BDBANCARIA,"
              " substring(cast(p.BDREFLAN as varchar(6)) from 5 for 2) || '/' ||"
              " substring(cast(p.BDREFLAN as varchar(6)) from 1 for 4) as BDREFIMP"
              " from OKA_EMP_TMOVPER p where ");
  w << CondicaoEmpresas(prEdit, "p.BDCODEMP") << " and " << TOKA_EMP_TMOVPERMGR::GetFiltroLancamentosInvalidos("p");
  if (prIni != TDateTime()) {
    w << " and p.BDDTTRANSMITIDO >= ";
    w.Data(prIni);
  }
  if (prFim != TDateTime()) {
    w << " and p.BDDTTRANSMITIDO <= ";
    w.Data(prFim);
  }
  w << ") D group by D.BDCODEMP, D.BDREFLAN, D.BDREFIMP order by D.BDCODEMP, D.BDREFLAN";
  return w;
}

// GetSQLSaldo: per company, the balance of its requests transmitted before the start date.
TTextoSQL GetSQLSaldo(const TEdit_Codigo_Search_KVT* prEdit, TDateTime prIni) {
  TTextoSQL w("select M.BDCODEMP, coalesce(sum(");
  w << SQLSaldoPER("M") << "), 0) as BDSALDO from OKA_EMP_TMOVPER M where " << CondicaoEmpresas(prEdit, "M.BDCODEMP")
    << " and M.BDDTTRANSMITIDO < ";
  w.Data(prIni) << " group by M.BDCODEMP";
  return w;
}

}  // namespace uSQLRelPERDComp_

using namespace uSQLRelPERDComp_;

TSQLRelPERDComp::TSQLRelPERDComp(TComponent* prOwner) : TComponent(prOwner) {
  FDadosProcesso = new TClientDataSet(this);
  pCreateDataSet();
}

TSQLRelPERDComp::~TSQLRelPERDComp() {
  if (FDadosProcesso) FDadosProcesso->Close();
}

void TSQLRelPERDComp::pCreateDataSet() {
  FDadosProcesso->Close();
  FDadosProcesso->ClearFieldDefs();
  FDadosProcesso->AddFieldDef("bdCODEMP", ftInteger);
  FDadosProcesso->AddFieldDef("bdREFLAN", ftInteger);
  FDadosProcesso->AddFieldDef("BDREFIMP", ftString, 7);
  FDadosProcesso->AddFieldDef("bdSALDOANT", ftCurrency);
  FDadosProcesso->AddFieldDef("bdVLRPER", ftCurrency);
  FDadosProcesso->AddFieldDef("bdVLRDCOMP", ftCurrency);
  FDadosProcesso->AddFieldDef("bdSALDO", ftCurrency);
  FDadosProcesso->CreateDataSet();
}

void TSQLRelPERDComp::Execute() {
  FDadosProcesso->EmptyDataSet();
  SetDadosRelatorio();
}

void TSQLRelPERDComp::SetDadosRelatorio() {
  const TDateTime wIni = FDataIni ? FDataIni->GetData() : TDateTime();
  const TDateTime wFim = FDataFim ? FDataFim->GetData() : TDateTime();
  std::vector<TLinhaPERDComp> wLinhas;
  std::map<int, Currency> wSaldos;
  {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(GetSQLDados(FCodEmp, wIni, wFim).Texto(), eaOpen);
    for (q->First(); !q->Eof(); q->Next()) {
      TLinhaPERDComp l;
      l.CodEmp = q->FieldByName("BDCODEMP").AsInteger();
      l.RefLan = q->FieldByName("BDREFLAN").AsInteger();
      l.RefImp = q->FieldByName("BDREFIMP").AsString();
      l.VlrPer = q->FieldByName("BDVLRPER").AsCurrency();
      l.VlrDComp = q->FieldByName("BDVLRDCOMP").AsCurrency();
      l.VlrSemSaldo = q->FieldByName("BDVLRSEMSALDO").AsCurrency();
      wLinhas.push_back(l);
    }
    // Without a start date nothing came before the period: every opening balance is 0.
    if (wIni != TDateTime()) {
      q->CommandText(GetSQLSaldo(FCodEmp, wIni).Texto(), eaOpen);
      for (q->First(); !q->Eof(); q->Next())
        wSaldos[q->FieldByName("BDCODEMP").AsInteger()] = q->FieldByName("BDSALDO").AsCurrency();
    }
  }
  // AppendEmpresa: every company chosen has a row, at the end date's reference (today's without one).
  const int wRefFim = DateToRef(wFim != TDateTime() ? wFim : Date());
  for (int e : Empresas(FCodEmp)) {
    const bool wTem = std::any_of(wLinhas.begin(), wLinhas.end(), [e](const TLinhaPERDComp& l) { return l.CodEmp == e; });
    if (wTem) continue;
    TLinhaPERDComp l;
    l.CodEmp = e;
    l.RefLan = wRefFim;
    l.RefImp = RefImp(wRefFim);
    wLinhas.push_back(l);
  }
  std::stable_sort(wLinhas.begin(), wLinhas.end(),
                   [](const TLinhaPERDComp& a, const TLinhaPERDComp& b) { return a.CodEmp < b.CodEmp; });
  // PreencheDataSet: the running balance of each company starts from its own opening balance.
  Currency wSaldo;
  int wEmpresa = 0;
  bool wCarregada = false;
  for (const TLinhaPERDComp& l : wLinhas) {
    if (!wCarregada || l.CodEmp != wEmpresa) {
      auto i = wSaldos.find(l.CodEmp);
      wSaldo = i == wSaldos.end() ? Currency() : i->second;
      wEmpresa = l.CodEmp;
      wCarregada = true;
    }
    FDadosProcesso->Append();
    FDadosProcesso->SetValue("bdCODEMP", l.CodEmp);
    FDadosProcesso->SetValue("bdREFLAN", l.RefLan);
    FDadosProcesso->SetValue("BDREFIMP", l.RefImp);
    FDadosProcesso->SetValue("bdVLRPER", l.VlrPer);
    FDadosProcesso->SetValue("bdVLRDCOMP", l.VlrDComp);
    FDadosProcesso->SetValue("bdSALDOANT", wSaldo);
    wSaldo = wSaldo + l.VlrPer - l.VlrDComp - l.VlrSemSaldo;
    FDadosProcesso->SetValue("bdSALDO", wSaldo);
    FDadosProcesso->Post();
  }
  FDadosProcesso->First();
}

}  // namespace escrita
