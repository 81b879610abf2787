#include "import/writers/uImportacaoRMDPadrao.h"

#include <algorithm>

#include "import/writers/uImportacaoRegistroPadrao.h"
#include "import/writers/uOKA_EMP_TRESMOVDIARIODBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TImportacaoRMDPadrao::TImportacaoRMDPadrao(TComponent*) { InicializaVariaveis(); }

void TImportacaoRMDPadrao::InicializaVariaveis() {
  FCodEmp = FCodigo = FSessao = -1;
  FSerie.clear();
  FSubSerie.clear();
  FNumero.clear();
  FDataIni = FDataFim = TDateTime();
}

bool TImportacaoRMDPadrao::Procura(TOKA_EMP_TRESMOVDIARIOMGR& d) const {
  // Null and empty texts are the same series: a registry row may hold either.
  for (d.First(); !d.Eof(); d.Next())
    if (d.FN("BDCODEMP").AsInteger() == FCodEmp && Trim(d.FN("BDSERIE").AsString()) == Trim(FSerie) &&
        Trim(d.FN("BDSUBSERIE").AsString()) == Trim(FSubSerie) && Trim(d.FN("BDNUMERO").AsString()) == Trim(FNumero))
      return true;
  return false;
}

bool TImportacaoRMDPadrao::ExisteBanco() {
  if (!FDAORMDBanco || !Procura(*FDAORMDBanco)) return false;
  FCodigo = FDAORMDBanco->FN("BDCODIGO").AsInteger();
  return true;
}

bool TImportacaoRMDPadrao::ExisteRegistro() {
  if (!FDAORMD) return false;
  if (Procura(*FDAORMD)) return true;
  if (!FDAORMD->GetHugeFileForTpIntegracao()) return false;
  // Rows of an earlier packet of the run are in the session table only.
  TTextoSQL w("select first 1 t.BDCODIGO from TMP_OKA_EMP_TRESMOVDIARIO_TEMP t where t.BDSESSAO = ");
  w << FDAORMD->GetSessaoImp() << " and t.BDCODEMP = " << FCodEmp << " and coalesce(t.BDSERIE, '') = ";
  w.Literal(Trim(FSerie)) << " and coalesce(t.BDSUBSERIE, '') = ";
  w.Literal(Trim(FSubSerie)) << " and coalesce(t.BDNUMERO, '') = ";
  w.Literal(Trim(FNumero)) << " order by t.BDCODIGO";
  Variant v = FDAORMD->Conexao().ValorSQL(w.Texto());
  if (v.IsNull()) return false;
  FCodigo = v.AsInteger();
  FSessao = FDAORMD->GetSessaoImp();
  return true;
}

int TImportacaoRMDPadrao::NovoCodigo() {
  TOKA_EMP_TRESMOVDIARIOMGR& d = *FDAORMD;
  if (!d.GetHugeFileForTpIntegracao()) return d.GetChaveServidor(FCodEmp, 0, 1);
  // Local to the run: one above the company's staged codes, in memory and in the session table
  // (earlier packets), so a flush never makes two summaries share a code.
  int wMaior = 0;
  for (d.First(); !d.Eof(); d.Next())
    if (d.FN("BDCODEMP").AsInteger() == FCodEmp) wMaior = std::max(wMaior, d.FN("BDCODIGO").AsInteger());
  TTextoSQL w("select max(t.BDCODIGO) from TMP_OKA_EMP_TRESMOVDIARIO_TEMP t where t.BDSESSAO = ");
  w << d.GetSessaoImp() << " and t.BDCODEMP = " << FCodEmp;
  wMaior = std::max(wMaior, static_cast<int>(d.Conexao().ValorSQL(w.Texto()).AsInt64Def()));
  return wMaior + 1;
}

void TImportacaoRMDPadrao::SetRegistro() {
  FNovoRegistro = !ExisteBanco();
  FSessao = -1;
  if (!FNovoRegistro || !FDAORMD) return;
  TOKA_EMP_TRESMOVDIARIOMGR& d = *FDAORMD;
  if (ExisteRegistro()) {
    // Already flushed to the session: its staged code and session stand.
    if (FSessao != -1) return;
    // A summary met again keeps the code its staged row (and the D400 lines before) carry.
    FCodigo = d.FN("BDCODIGO").AsInteger();
    d.Edit();
  } else {
    FCodigo = NovoCodigo();
    d.Append();
  }
  d.FN("BDCODEMP").SetAsInteger(FCodEmp);
  d.FN("BDCODIGO").SetAsInteger(FCodigo);
  d.FN("BDSERIE").SetAsString(FSerie);
  d.FN("BDSUBSERIE").SetAsString(FSubSerie);
  d.FN("BDNUMERO").SetAsString(FNumero);
  if (FDataIni.Value > 0) d.FN("BDDATAATIVINI").SetAsDateTime(FDataIni);
  if (FDataFim.Value > 0) d.FN("BDDATAATIVFIM").SetAsDateTime(FDataFim);
  TRegistroImportacao::GravaSessao(d);
  d.Post();
  if (TField* f = d.FindField("BDSESSAO"); f && !f->IsNull()) FSessao = f->AsInteger();
}

}  // namespace escrita
