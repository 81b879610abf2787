#include "import/framework/uImportacaoTransferencias.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoTransferencias_ {

std::mutex& SecaoCritica() {
  static std::mutex w;
  return w;
}

std::shared_ptr<const TListaCNPJEmpresas>& Instancia() {
  static std::shared_ptr<const TListaCNPJEmpresas> w;
  return w;
}

constexpr const char* cTela = "TfrFiltroImportacaoTransferencias";

}  // namespace uImportacaoTransferencias_

using namespace uImportacaoTransferencias_;

std::shared_ptr<const TListaCNPJEmpresas> TListaCNPJEmpresas::GetInstancia() {
  std::lock_guard<std::mutex> l(SecaoCritica());
  if (!Instancia()) Instancia() = std::make_shared<const TListaCNPJEmpresas>(CriarLista());
  return Instancia();
}

void TListaCNPJEmpresas::LiberarInstancia() {
  std::lock_guard<std::mutex> l(SecaoCritica());
  Instancia().reset();
}

std::vector<TItemListaCNPJ> TListaCNPJEmpresas::CriarLista() {
  std::vector<TItemListaCNPJ> r;
  const auto wLinhas = TConexaoBanco::Atual().ConsultaSQL(
      "select E.BDCODEMP, coalesce(T.BDCODTER, 0), E.BDCNPJEMP, R.BDIEEMP, R.BDNOMEMP from TEMPRESAS E "
      "left join DRUV_BASE_TCLIENTE C on C.BDCODCLIENTE = E.BDCODCLIENTE "
      "left join TEMPRESAS_REF R on R.BDCODEMP = E.BDCODEMP "
      "left join TTERCEIRO T on upper(T.BDCGCTER) collate WIN_PTBR = E.BDCNPJEMP "
      "left join TTERCEIRO_REF TR on TR.BDCODTER = T.BDCODTER and TR.BDIETER = R.BDIEEMP "
      "where (C.BDTIPOCLIENTE is distinct from 3) "
      "group by E.BDCODEMP, 2, E.BDCNPJEMP, R.BDIEEMP, R.BDNOMEMP");
  for (const auto& l : wLinhas)
    r.push_back({l[2].AsStringDef(), l[3].AsStringDef(), static_cast<int>(l[0].AsInt64Def()),
                 static_cast<int>(l[1].AsInt64Def()), l[4].AsStringDef()});
  return r;
}

int TListaCNPJEmpresas::IndiceDe(const std::string& prCNPJ, const std::string& prIE, bool prServico) const {
  for (int i = 0; i < Count(); ++i)
    if (FItens[i].CNPJ == prCNPJ && (prServico || FItens[i].IE == prIE)) return i;
  return -1;
}

int TListaCNPJEmpresas::ContaEmpresa(const std::string& prCNPJ) const {
  int n = 0;
  for (const auto& i : FItens)
    if (i.CNPJ == prCNPJ) ++n;
  return n;
}

std::string TListaCNPJEmpresas::ToString() const {
  // Company data: written in the data folder, never beside the program.
  const std::string wArquivo = (std::filesystem::path(TAmbiente::GetPastaDados()) / "ListaCNPJEmpresas.csv").string();
  std::ofstream o(wArquivo, std::ios::trunc);
  if (!o) throw Exception("Não foi possível gravar " + wArquivo);
  o << "CodEmp;CodTer;CNPJ;IE;\n";
  for (const auto& i : FItens) o << i.CodEmp << ';' << i.Codter << ';' << i.CNPJ << ';' << i.IE << ";\n";
  if (!o) throw Exception("Não foi possível gravar " + wArquivo);
  return wArquivo;
}

TDadosImportacaoTransferenciaMGR* TDadosImportacaoTransferenciaMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TDadosImportacaoTransferenciaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpMemory, "");
  w->CommandText(
      "select first 0 cast(null as varchar(5)) as BDCHECK, cast(null as integer) as BDCODEMP, "
      "cast(null as integer) as BDCODTER, cast(null as varchar(18)) as BDCNPJEMP, "
      "cast(null as varchar(18)) as BDCNPJTER, cast(null as varchar(20)) as BDIEEMP, "
      "cast(null as varchar(20)) as BDIETER, cast(null as varchar(15)) as BDNUMDOCINI, cast(null as date) as BDDATA, "
      "cast(null as varchar(60)) as BDCHAVENFE, cast(null as integer) as BDTIPOMOVIMENTO, "
      "cast(null as varchar(260)) as BDCAMINHOARQUIVO, cast(null as varchar(100)) as BDNOMEEMP from TEMPRESAS");
  w->SetIndexFieldNamesProperty("BDCODEMP;BDTIPOMOVIMENTO;BDDATA;BDNUMDOCINI");
  return w;
}

TImportacaoTransferencias::TImportacaoTransferencias(TComponent* prOwner) : TComponent(prOwner) { Inicializar(); }

TImportacaoTransferencias::~TImportacaoTransferencias() = default;

void TImportacaoTransferencias::Inicializar() {
  FDados = TDadosImportacaoTransferenciaMGR::CreateMgr(this);
  TListaCNPJEmpresas::LiberarInstancia();
  FLista = TListaCNPJEmpresas::GetInstancia();
  FImportacaoContinua = false;
}

bool TImportacaoTransferencias::AddLancamentoTransferencia(TDadosTransferencia& prDados, bool prServico) {
  const int wDestino = FLista->IndiceDe(prDados.Origem.CNPJTer, prDados.Origem.IETer, prServico);
  if (wDestino < 0) return false;
  const int wOrigem = FLista->IndiceDe(prDados.Origem.CNPJEmp, prDados.Origem.IEEmp, prServico);
  const TItemListaCNPJ d = FLista->GetItem(wDestino);
  prDados.Destino.CodEmp = d.CodEmp;
  prDados.Destino.NomeEmp = d.NomeEmp;
  prDados.Destino.CodTer = wOrigem >= 0 ? FLista->GetItem(wOrigem).Codter : 0;
  FDados->Append();
  FDados->FN("BDCODEMP").SetAsInteger(prDados.Destino.CodEmp);
  FDados->FN("BDCODTER").SetAsInteger(prDados.Destino.CodTer);
  FDados->FN("BDCNPJEMP").SetAsString(prDados.Origem.CNPJTer);
  FDados->FN("BDNOMEEMP").SetAsString(prDados.Destino.NomeEmp);
  FDados->FN("BDCNPJTER").SetAsString(prDados.Origem.CNPJEmp);
  FDados->FN("BDIEEMP").SetAsString(prDados.Origem.IETer);
  FDados->FN("BDIETER").SetAsString(prDados.Origem.IEEmp);
  FDados->FN("BDNUMDOCINI").SetAsVariant(prDados.NumDocIni);
  FDados->FN("BDDATA").SetAsDateTime(prDados.Data);
  FDados->FN("BDCHAVENFE").SetAsString(prDados.ChaveNFe);
  FDados->FN("BDTIPOMOVIMENTO").SetAsInteger(prDados.TipoMovimento);
  FDados->FN("BDCAMINHOARQUIVO").SetAsString(prDados.CaminhoArquivo);
  FDados->FN("BDCHECK").SetAsBoolean(true);
  FDados->Post();
  return true;
}

void TImportacaoTransferencias::Executar() {
  if (FDados->IsEmpty()) return;
  const TMsgDlgButtons wSimNao{mbYes, mbNo};
  if (FDados->FN("BDTIPOMOVIMENTO").AsInteger() == 3) {
    if (FImportacaoFinanceiro) {
      Show();
      return;
    }
    if (MessageDlgKVT("Foram encontradas notas para lançamentos em empresas cadastradas no sistema como tomador, "
                      "deseja importar?",
                      mtConfirmation, wSimNao, 0) == mrYes)
      Show();
    return;
  }
  std::unique_ptr<TTPARGERMGR> wPar(TTPARGERMGR::CreateMgr(nullptr));
  if (!wPar->GetLancTransf()) return;
  if (MessageDlgKVT("Existem lançamentos de transferência para outra empresa já cadastrada no sistema, deseja "
                    "importar as notas de transferência também para estas empresas?",
                    mtConfirmation, wSimNao, 0) == mrYes)
    Show();
  // The host screen is modal: nothing waits for the owner form here.
}

void TImportacaoTransferencias::Show() {
  TPackagesUtil::CarregaFormParamsObj(cTela, Owner(),
                                      {TObjetoTela(FDados), TObjetoTela::Inteiro(FImportacaoContinua ? 1 : 0),
                                       TObjetoTela::Inteiro(FImportacaoFinanceiro ? 1 : 0)});
}

}  // namespace escrita
