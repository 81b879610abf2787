#include "plans/scripts/DadosScriptPadrao.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Mask.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/uParametroFiltroTroca.h"

namespace escrita {

TTextoSQL SqlTrocaNulo() { return TTextoSQL("null"); }
TTextoSQL SqlTrocaAliquotaZero() { return TTextoSQL("cast(0 as numeric(15,4))"); }
TTextoSQL SqlTrocaValorZero() { return TTextoSQL("cast(0 as numeric(15,2))"); }

// ---- run inputs: fragments every builder shares

std::string TEntradasPlanoTroca::GetSQLConsultaFiltrada() const {
  const int wEmpresa = FDAOSqlLancamentos ? FDAOSqlLancamentos->FN("BDCODEMP").AsInteger() : 0;
  const int wTipoLanAcao = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetTIPOLAN() : 0;
  return GetScriptSQLConsultaFiltrada(FTipoLan, wEmpresa, wTipoLanAcao, FChaveMin, FChaveMax);
}

int TEntradasPlanoTroca::GetCFOPFiltro() const {
  if (FFiltrosTelaTroca && FFiltrosTelaTroca->EditCodNat()) {
    const std::string wTexto = Trim(FFiltrosTelaTroca->EditCodNat()->GetTextSemMask());
    if (!wTexto.empty()) return StrToIntDef(wTexto, 0);
  }
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetCODNAT() > 0) return FDAOAcoesExistentes->GetCODNAT();
  return 0;
}

std::string TEntradasPlanoTroca::GetCFOPFiltroF11() const {
  if (!FDAOAcoesExistentes) return {};
  TField* f = FDAOAcoesExistentes->FindField("BDCFOPS");
  return f ? f->AsString() : std::string();
}

std::string TEntradasPlanoTroca::GetSQLCFOPFiltroF11(int prCfop, TNaturezaOperacaoMGR* /*prDao*/,
                                                     const std::string& prApelidoItem, bool prAnd) const {
  if (prCfop == 0 && !FDAOAcoesExistentes) return {};
  TTextoSQL w(" ");
  if (prAnd) w << "and";
  w << "  ";
  w.Identificador(prApelidoItem) << ".bdcodnat in (select nat.bdcodnat from OKA_BASE_TNATOP nat ";
  if (prCfop != 0) {
    w << " where (nat.bdcodnat = " << prCfop
      << " or nat.bdclassificacao = (select c.bdclassificacao from OKA_BASE_TNATOP c where c.bdcodnat = " << prCfop
      << " and c.bdclassificacao <> ''))) ";
  } else {
    w << " join oka_base_tplanoacoestrocacfops n on (n.bdcodplatroca = " << FDAOAcoesExistentes->GetCODPLATROCA()
      << " and n.bdchave = " << FDAOAcoesExistentes->GetCHAVE() << " and n.bdcodnat = nat.bdcodnat) ) ";
  }
  return w.Texto();
}

std::string TEntradasPlanoTroca::GetWhereCondPgto(const std::string& prApelido, int prCondPgto, bool prAnd) {
  TTextoSQL w;
  if (prAnd) w << " and ";
  w << "(";
  w.Identificador(prApelido) << ".bdCONDPGTO = " << prCondPgto << ") ";
  return w.Texto();
}

bool TEntradasPlanoTroca::GetExisteInconsistencia() const {
  return FInconsistencias && (FInconsistencias->CountErros() > 0 || FInconsistencias->CountAtencao() > 0 ||
                              FInconsistencias->CountInformativo() > 0);
}

// ---- component base

std::string TDadosScriptPadrao::GetWhereChaveBetween(const std::string& prApel, const std::string& prCampoChave,
                                                     bool /*prIgnoraComentario*/) const {
  return GetScriptWhereChaveBetween(FChaveMin, FChaveMax, prApel, prCampoChave);
}

TDadosScriptPadrao::TDadosScriptPadrao(TComponent* prOwner) : TComponent(prOwner) {}

TDadosScriptPadrao::~TDadosScriptPadrao() = default;

void TDadosScriptPadrao::IniciaExpressoes(bool prInsert, std::initializer_list<TTextoSQL*> prCodigos,
                                          std::initializer_list<TTextoSQL*> prAliquotas,
                                          std::initializer_list<TTextoSQL*> prValores) {
  for (TTextoSQL* w : prCodigos) *w = prInsert ? SqlTrocaNulo() : TTextoSQL();
  for (TTextoSQL* w : prAliquotas) *w = prInsert ? SqlTrocaAliquotaZero() : TTextoSQL();
  for (TTextoSQL* w : prValores) *w = prInsert ? SqlTrocaValorZero() : TTextoSQL();
}

// ---- data-access base

std::string TDadosScriptPadrao_DAOFactory::GetWhereChaveBetween(const std::string& prApel,
                                                                bool /*prIgnoraComentario*/) const {
  return GetScriptWhereChaveBetween(FChaveMin, FChaveMax, prApel, "BDCHAVE");
}

TDadosScriptPadrao_DAOFactory::~TDadosScriptPadrao_DAOFactory() { FFiltrosTelaTroca = nullptr; }

bool TDadosScriptPadrao_DAOFactory::Inicializa() {
  FDAOAcoesExistentes = nullptr;
  FDataIni = nullptr;
  FDataFin = nullptr;
  FSLSql = nullptr;
  FDAOSqlLancamentos = nullptr;
  FChaveMin = 0;
  FChaveMax = 0;
  FSLSql_BeforePreContab = nullptr;
  const bool wResultado = TDAOFactory::Inicializa();
  FInconsistencias = nullptr;
  FFiltrosTelaTroca = nullptr;
  return wResultado;
}

}  // namespace escrita
