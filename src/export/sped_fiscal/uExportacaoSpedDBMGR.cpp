// The EFD ICMS/IPI export: the run over the selected companies, one file per company.

#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <unordered_map>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uBloco.h"
#include "export/uAvisosExportacao.h"
#include "export/sped_fiscal/uBloco0.h"
#include "export/sped_fiscal/uBloco1.h"
#include "export/sped_fiscal/uBloco9.h"
#include "export/sped_fiscal/uBlocoB.h"
#include "export/sped_fiscal/uBlocoC.h"
#include "export/sped_fiscal/uBlocoD.h"
#include "export/sped_fiscal/uBlocoE.h"
#include "export/sped_fiscal/uBlocoG.h"
#include "export/sped_fiscal/uBlocoH.h"
#include "export/sped_fiscal/uBlocoK.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "export/sped_fiscal/uRegistrosEfdIcmsIpi.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/ExternalFile.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoSpedDBMGR_ {

// Positions of the primary bar.
constexpr int wQdtPosBarra = 19;
// Rows of a run read back at a time (the memory of the read-back does not grow with the period).
constexpr int wLinhasPorLeitura = 5000;

// Raised when the run is cancelled while the file is being written: the file is then left out.
struct TEscritaCancelada {};

int IndiceItem(const TComboBox* prCombo) { return prCombo ? prCombo->ItemIndex() : -1; }

// Field prCampo of a register line (the register's name is field 0) replaced by prValor; a line
// with fewer fields is left as it is.
void TrocaCampo(std::string& prLinha, int prCampo, const std::string& prValor) {
  size_t a = 0;
  for (int i = 0; i < prCampo && a != std::string::npos; ++i) a = prLinha.find('|', a + 1);
  const size_t b = a == std::string::npos ? a : prLinha.find('|', a + 1);
  if (b != std::string::npos) prLinha = prLinha.substr(0, a + 1) + prValor + prLinha.substr(b);
}

// A text column's value; empty for null.
std::string Texto(const Variant& prValor) { return prValor.IsNull() ? std::string() : prValor.AsString(); }


// What a C170 takes from its product's registry (the company's link), read once per product of a
// run as the block C procedure read it for each line: the item code (the exit code, else the
// product's own code), the description cleaned as a field, the unit's abbreviation and the exit code
// as stored (for the code keeper). A product without a link has its own code, no description and
// no unit. CodItemC170 and UnidadeC170: the item code and the unit as a C170 writes them, made once
// per product rather than once per line.
struct TProdutoC170 {
  std::string CodItem, Descricao, CodItemC170, UnidadeC170;
  Variant Unidade, CodSaida;
};

// A unit's abbreviation as a C170 writes it: without pipes, trimmed and upper-cased.
std::string UnidadeC170(const Variant& prUnidade) {
  std::string w = Texto(prUnidade);
  w.erase(std::remove(w.begin(), w.end(), '|'), w.end());
  return arquivo::TextoUnidade(w);
}

TProdutoC170 LeProdutoC170(TConexaoBanco& prCon, int prEmpresa, int prProduto) {
  TTextoSQL w("SELECT NULLIF(TRIM(V.BDCODSAIDA), ''), V.BDCODSAIDA, "
              "TRIM(SUBSTRING(REPLACE(COALESCE(V.BDDESCPROD, ''), '|', '') FROM 1 FOR 255)), TRIM(U.BDAPEUNIMED) "
              "FROM TCADPRO_VINC V LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = V.BDCODUNIMED WHERE V.BDCODEMP = ");
  w << prEmpresa << " AND V.BDCODPROD = ";
  w.Literal(std::to_string(prProduto));
  TProdutoC170 p;
  p.CodItem = std::to_string(prProduto);
  const auto r = prCon.ConsultaSQL(w.Texto());
  if (!r.empty()) {
    if (!r[0][0].IsNull()) p.CodItem = r[0][0].AsString();
    p.CodSaida = r[0][1];
    p.Descricao = Texto(r[0][2]);
    p.Unidade = r[0][3];
  }
  p.CodItemC170 = TBlocoPadrao::SetTiraPaip(p.CodItem);
  p.UnidadeC170 = UnidadeC170(p.Unidade);
  return p;
}

// A line's quantity as the procedure gives it (a column of six places; a C170's already rounded to
// five), kept as its scaled integer: the field's five places round it half away from zero, as the
// database's cast does.
arquivo::TValorCampo QuantidadeSeisCasas(const Variant& prQtd) {
  return arquivo::TValorCampo::Escalado(prQtd.IsNull() ? 0 : std::llround(prQtd.AsFloat() * 1000000.0), 6);
}

// A row of the block C procedure: its number, its register and the slots every register shares, by
// type (N1..N7 integers, T1..T6 texts, D1 and D2 dates, Q the quantity, V1..V18 amounts), in the
// order of the select list; what each register keeps in them is told where the procedure is.
struct TValoresDocumento {
  const std::vector<Variant>& v;
  const Variant& N(int k) const { return v[1 + k]; }
  const Variant& T(int k) const { return v[8 + k]; }
  const Variant& D(int k) const { return v[14 + k]; }
  const Variant& Q() const { return v[17]; }
  const Variant& V(int k) const { return v[17 + k]; }
};

// The C170 line of a product line from the values the block C procedure gives with it and its
// product's registry (null for a line without product; its item code is then empty);
// prAbatimento: the period has VL_ABAT_NT (from 2019).
std::string LinhaC170(const std::vector<Variant>& prLinha, const TProdutoC170* prProduto, bool prAbatimento) {
  const TValoresDocumento d{prLinha};
  // (the unit of the line's conversion factor, when the procedure gives one, else the product's, as
  // 0190 and 0200 write it)
  std::string wUnid = !d.T(1).IsNull() || !prProduto ? UnidadeC170(d.T(1)) : prProduto->UnidadeC170;
  const bool wMovFisica = UpperCase(d.T(2).IsNull() ? std::string("TRUE") : d.T(2).AsString()) != "FALSE";
  const auto Q = &arquivo::TValorCampo::QuatroCasas;
  // PIS and COFINS: CST, base, rate of four places, the quantity base and rate left empty, value.
  const arquivo::TValorCampo wValores[] = {
      Texto(d.N(4)), prProduto ? prProduto->CodItemC170 : std::string(),
      prProduto ? prProduto->Descricao : std::string(),
      QuantidadeSeisCasas(d.Q()), wUnid,
      Q(d.V(1)), Q(d.V(2)), wMovFisica ? "0" : "1", Texto(d.T(3)),
      d.N(5).IsNull() ? arquivo::TValorCampo() : arquivo::TValorCampo(static_cast<long long>(d.N(5).AsInt64() / 1000)),
      Texto(d.N(1)), Q(d.V(3)), Q(d.V(4)), Q(d.V(5)), Q(d.V(6)), Q(d.V(7)),
      Q(d.V(8)), {}, Texto(d.T(4)), {}, Q(d.V(9)), Q(d.V(10)), Q(d.V(11)),
      Texto(d.T(5)), Q(d.V(12)), Q(d.V(13)), {}, {}, Q(d.V(14)),
      Texto(d.T(6)), Q(d.V(15)), Q(d.V(16)), {}, {}, Q(d.V(17)),
      {}, Q(d.V(18))};
  const std::span<const arquivo::TValorCampo> w(wValores);
  const arquivo::TRegistro& r = efd_icms_ipi::cC170;
  return prAbatimento ? arquivo::Linha(r, w) : arquivo::Linha(r.Primeiros(r.Campos.size() - 1), w.first(w.size() - 1));
}

arquivo::TValorCampo Inteiro(const Variant& prValor) {
  return prValor.IsNull() ? arquivo::TValorCampo() : arquivo::TValorCampo(static_cast<long long>(prValor.AsInt64()));
}
arquivo::TValorCampo DataDe(const Variant& prValor) {
  return prValor.IsNull() ? arquivo::TValorCampo() : arquivo::TValorCampo(prValor.AsDateTime());
}
// A code padded with zeros on the left to two digits, or cut to its first two (model, situation).
std::string DoisDigitos(const Variant& prValor) {
  std::string w = std::to_string(prValor.AsInt64());
  if (w.size() < 2) w.insert(0, 2 - w.size(), '0');
  return w.substr(0, 2);
}

// The C100 of a document with the participant's code as the procedure gives it (the file's
// participant-code mode rewrites it where the line is added): a cancelled, denied or unused number
// (situation 02 to 05) has only its identification; the others the amounts the procedure summed.
std::string LinhaC100(const std::vector<Variant>& prLinha) {
  const TValoresDocumento d{prLinha};
  const auto Q = &arquivo::TValorCampo::QuatroCasas;
  const long long wSit = d.N(4).AsInt64();
  const bool wSoIdentificacao = wSit >= 2 && wSit <= 5;
  std::vector<arquivo::TValorCampo> w{Inteiro(d.N(1)), d.N(2).AsInt64() == 0 ? "0" : "1",
                                      wSoIdentificacao ? arquivo::TValorCampo() : Inteiro(d.N(7)),
                                      DoisDigitos(d.N(3)), DoisDigitos(d.N(4)), arquivo::Texto(Texto(d.T(3))),
                                      arquivo::Texto(Texto(d.T(2))), arquivo::Texto(Texto(d.T(1)))};
  if (wSoIdentificacao) {
    w.resize(efd_icms_ipi::cC100.Campos.size());
  } else {
    w.insert(w.end(), {DataDe(d.D(1)), DataDe(d.D(2)), Q(d.V(1)), Inteiro(d.N(5)), Q(d.V(2)), Q(d.V(3)), Q(d.V(4)),
                       Inteiro(d.N(6))});
    for (int k = 5; k <= 16; ++k) w.push_back(Q(d.V(k)));
  }
  return arquivo::Linha(efd_icms_ipi::cC100, std::span<const arquivo::TValorCampo>(w));
}

// The C190 of one CST, CFOP and rate of a document, with the observation's code as written.
std::string LinhaC190(const std::vector<Variant>& prLinha) {
  const TValoresDocumento d{prLinha};
  const auto Q = &arquivo::TValorCampo::QuatroCasas;
  return arquivo::Linha(efd_icms_ipi::cC190, {Texto(d.T(3)), Inteiro(d.N(1)), Q(d.V(1)), Q(d.V(2)), Q(d.V(3)),
                                              Q(d.V(4)), Q(d.V(5)), Q(d.V(6)), Q(d.V(7)), Q(d.V(8)), Texto(d.T(1))});
}

// The C101 of a document: the interstate shares of a sale to a final consumer outside the ICMS.
std::string LinhaC101(const std::vector<Variant>& prLinha) {
  const TValoresDocumento d{prLinha};
  const auto Q = &arquivo::TValorCampo::QuatroCasas;
  return arquivo::Linha(efd_icms_ipi::cC101, {Q(d.V(1)), Q(d.V(2)), Q(d.V(3))});
}

// The C350 of a consumer sales note (model 02) issued one by one: series, subseries and number as
// text fields, the consumer's CNPJ or CPF as the procedure checked it, the amounts it summed.
std::string LinhaC350(const std::vector<Variant>& prLinha) {
  const TValoresDocumento d{prLinha};
  const auto Q = &arquivo::TValorCampo::QuatroCasas;
  return arquivo::Linha(efd_icms_ipi::cC350,
                        {arquivo::Texto(Texto(d.T(3))), arquivo::Texto(Texto(d.T(4))), arquivo::Texto(Texto(d.T(2))),
                         DataDe(d.D(1)), Texto(d.T(1)), Q(d.V(1)), Q(d.V(2)), Q(d.V(3)), Q(d.V(4)), Q(d.V(5)), {}});
}

// A product line of a consumer sales note: its number, its product's item code and unit (read once
// per product, as a C170's; a line without product has neither), the quantity and its amounts
// (in the C170's slots).
std::string LinhaC370(const std::vector<Variant>& prLinha, const TProdutoC170* prProduto) {
  const TValoresDocumento d{prLinha};
  return arquivo::Linha(efd_icms_ipi::cC370,
                        {Texto(d.N(4)), prProduto ? prProduto->CodItem : std::string(),
                         QuantidadeSeisCasas(d.Q()),
                         prProduto ? arquivo::TextoUnidade(arquivo::Texto(Texto(prProduto->Unidade))) : std::string(),
                         arquivo::TValorCampo::QuatroCasas(d.V(1)), arquivo::TValorCampo::QuatroCasas(d.V(2))});
}

// The C390 of one CST, CFOP and rate of a consumer sales note, with the observation's code as written.
std::string LinhaC390(const std::vector<Variant>& prLinha) {
  const TValoresDocumento d{prLinha};
  const auto Q = &arquivo::TValorCampo::QuatroCasas;
  return arquivo::Linha(efd_icms_ipi::cC390, {Texto(d.T(3)), Inteiro(d.N(1)), Q(d.V(1)), Q(d.V(2)), Q(d.V(3)),
                                              Q(d.V(4)), Q(d.V(5)), Texto(d.T(1))});
}

}  // namespace uExportacaoSpedDBMGR_

using namespace uExportacaoSpedDBMGR_;

TExportacaoSpedDBMGR* TExportacaoSpedDBMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TExportacaoSpedDBMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable,
                                                    "");
}

TExportacaoSpedDBMGR::~TExportacaoSpedDBMGR() {
  FInconsistencia = nullptr;
  delete FListaInventario;
  FListaInventario = nullptr;
}

bool TExportacaoSpedDBMGR::Inicializa() {
  TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FDataInventario = nullptr;
  FPeriodoApuracao = FFinalidade = FMotivoInventario = nullptr;
  FValidarExportacao = FExportarC170EmissaoPropria = nullptr;
  FInconsistencia = nullptr;
  FBLOCO = nullptr;
  delete FListaInventario;
  FListaInventario = new TStringList(true);  // owns its TListaDadosInventario
  FContexto = ceNormal;
  return true;
}

// ---- small readings of the controls

TDateTime TExportacaoSpedDBMGR::DataIni() const { return GetDataIni() ? GetDataIni()->GetData() : TDateTime(); }
TDateTime TExportacaoSpedDBMGR::DataFim() const { return GetDataFim() ? GetDataFim()->GetData() : TDateTime(); }
bool TExportacaoSpedDBMGR::Validar() const { return FValidarExportacao && FValidarExportacao->GetChecked(); }

bool TExportacaoSpedDBMGR::Cancelado() { return FStatus && FStatus->getFinalized(); }

std::string TExportacaoSpedDBMGR::Diretorio() const {
  std::string wDir = FArquivo ? Trim(FArquivo->Text()) : std::string();
  if (!wDir.empty() && wDir.back() != '/' && wDir.back() != '\\') wDir += '/';
  return wDir;
}

std::string TExportacaoSpedDBMGR::GetNomeArquivo(const std::string& prExtensao) {
  const TDateTime wFim = DataFim();
  return Diretorio() + "SPED" + PadLeft(IntToStr(FCodEmpAtual), 6, '0') + "_" + PadLeft(IntToStr(MonthOf(wFim)), 2, '0') +
         IntToStr(YearOf(wFim)) + prExtensao;
}

// ---- checks

bool TExportacaoSpedDBMGR::EnquadramentoFederealValido() {
  TSQLMGRDoPool wSQL;
  wSQL->SetCompentencia(DateToRef(DataIni()));
  TTextoSQL w("SELECT COUNT(*) bdQTDE FROM VW_TENQFED WHERE bdCODEMP = ");
  w << FCodEmpAtual;
  wSQL->CommandText(w.Texto());
  return wSQL->FN("bdQTDE").AsInteger() <= 1;
}

void TExportacaoSpedDBMGR::ValidaSitNFEntSai(TDAOFactory& prDataSet, TTipoMovimento prTipo) {
  if (!Validar() || !FInconsistencia) return;
  const int wSituacao = prDataSet.FN("BDCODSITNF").AsInteger();
  if ((wSituacao == 0 || wSituacao == 1) && prDataSet.FN("BDVLRSER").AsCurrency() <= Currency()) {
    FInconsistencia->Add_Informativo(
        "Lançamento de " + std::string(prTipo == tmEntradas ? "entrada" : "saída") + "- Chave: " +
            prDataSet.FN("BDCHAVE").AsString() +
            ": Para documentos com código de situação (campo COD_SIT) regular (código “00”) ou regular "
            "extemporâneo (código “01”), o campo VL_SERV deve ser maior do que zero.",
        "Registro D500 - Notas de comunicação/telecomunicação de entradas/saídas", true);
  }
}

void TExportacaoSpedDBMGR::SetFinalizaSped() {
  if (FStatus) FStatus->Finalize();
  delete FBLOCO;
  FBLOCO = nullptr;
  FFinalizouBarra = true;
}

// ---- the run

void TExportacaoSpedDBMGR::Execute() {
  FArquivoSegregacao.clear();
  FFinalizouBarra = false;
  FSucesso = true;
  FArquivosGravados.clear();
  FEmpresasNaoGravadas.clear();
  int wQtdArquivos = 0;
  if (!FInconsistencia) FInconsistencia = new TInconsistencias_KVT(this);
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  FStatus = wStatus.get();
  if (!GetSequenciaRelatorioAtiva()) FInconsistencia->Clear();
  FExternalFile = new TExternalFile(this);
  // What killed exports left: their procedures' lines and problems (a live run's stay).
  try {
    TExternalFile::RemoveExecucoesInterrompidas({"TEXPORTACAO_SPED", "TEXPORTACAO_SPED_INCO"});
  } catch (const EFalhaBanco&) {
    throw;  // a database file that cannot be written ends the run with its reason
  } catch (const Exception&) {
    // Left for the next export: no run reads the rows of another.
  }

  std::unique_ptr<TSQLMGR> wEmpresas(TSQLMGR::CreateMgr(nullptr));
  bool wTerminou = true;  // the walk ended normally (inconsistency list and end messages shown)
  std::string wCodigoAtual, wNomeAtual;
  try {
    if (FCodEmp) {
      TTextoSQL w("SELECT BDCODEMP, BDNOMEMP FROM TEMPRESAS WHERE ");
      w << FCodEmp->GetSQLMultiSelectString("BDCODEMP") << " ORDER BY BDCODEMP";
      wEmpresas->CommandText(w.Texto());
      for (wEmpresas->First(); !wEmpresas->Eof(); wEmpresas->Next()) {
        wCodigoAtual = wEmpresas->FN("BDCODEMP").AsString();
        wNomeAtual = wEmpresas->FN("BDNOMEMP").AsString();
        if (!ExportaEmpresa(*wEmpresas, wQtdArquivos)) {
          wTerminou = false;
          break;
        }
        if (FStatus->getCancel()) break;
      }
    }
  } catch (const std::exception& e) {
    wTerminou = false;
    FSucesso = false;
    if (!FFinalizouBarra) FStatus->Finalize();
    FFinalizouBarra = true;
    MessageDlgKVT("Ocorreu um erro ao exportar o arquivo da empresa " + wCodigoAtual + " - " + wNomeAtual + "!\r" +
                      "Erro: " + TextoFalhaBancoUmaLinha(e.what()),
                  mtInformation, {mbOK}, 0);
  }

  if (wTerminou) {
    FInconsistencia->Execute();
    if (!FEmpresasNaoGravadas.empty()) {
      std::string wLista;
      for (int wCod : FEmpresasNaoGravadas) wLista += (wLista.empty() ? "" : ", ") + IntToStr(wCod);
      MessageDlgKVT("Arquivo(s) não gravado(s) da(s) empresa(s): " + wLista + ".", mtInformation, {mbOK}, 0);
    } else if (wQtdArquivos == 0) {
      MessageDlgKVT("Arquivo vazio!", mtInformation, {mbOK}, 0);
    } else if (FSucesso && !EhSegregacao(FContexto)) {
      MessageDlgKVT("Arquivo(s) exportado(s) com sucesso!", mtInformation, {mbOK}, 0);
    }
  } else {
    FSucesso = false;
  }

  delete FBLOCO;
  FBLOCO = nullptr;
  FExternalFile->Finaliza(true);
  delete FExternalFile;
  FExternalFile = nullptr;
  if (!FFinalizouBarra) FStatus->Finalize();
  FStatus = nullptr;
}

bool TExportacaoSpedDBMGR::ExportaEmpresa(TDAOFactory& prEmpresa, int& prQtdArquivos) {
  const bool wNormal = !EhSegregacao(FContexto);
  // Step 3: the run's identifier, the company and its container.
  FExternalFile->Inicializa();
  FInconsistencia->SetLimiteQuantidadeInconsistencias(FExternalFile->FQtdInconsistencia);
  FCodEmpAtual = prEmpresa.FN("BDCODEMP").AsInteger();
  // The company's warnings, one line per cause with the command that mends it.
  const exportacao::TAgrupaAvisosAoSair wAvisos(FInconsistencia, FCodEmpAtual, DateToRef(DataIni()));
  FCodigosParticipanteExp.clear();
  const std::string wEmp = IntToStr(FCodEmpAtual);
  delete FBLOCO;
  FLinhasDiscoB.reset();
  FLinhasDiscoC.reset();
  FBLOCO = new TBloco(this, IndiceItem(FFinalidade), IndiceItem(FPeriodoApuracao), IndiceItem(FMotivoInventario),
                      DataIni(), DataFim(), FDataInventario ? FDataInventario->GetData() : TDateTime(), FCodEmpAtual,
                      FInconsistencia, Validar(), FContexto);
  TDaoAgregadoSped* wAgr = FBLOCO->GetDaoAgregadoSped();
  TOKA_INT_TSPEDICMSMGR* wConf = FBLOCO->GetConfExpSped();

  // Step 4: outside the segregation consultation no document is segregated.
  if (wNormal) {
    SetVariavelContexto("W_SEGREGACAO_FISCAL", Variant("FALSE"));
    TTextoSQL w("DELETE FROM TMP_CHAVE_SEGREG_CFOP WHERE BDCODEMP = ");
    w << FCodEmpAtual << ";";
    const std::string wErro = Executa_Script(std::vector<std::string>{w.Texto()});
    if (!wErro.empty()) throw Exception(wErro);
  }

  // Step 5: a company with more than one federal classification is skipped.
  if (!EnquadramentoFederealValido()) {
    FInconsistencia->Add_Informativo(
        "O enquadramento federal informado no cadastro da empresa " + wEmp + " está inconsistente!",
        "Enquadramento federal", true);
    delete FBLOCO;
    FBLOCO = nullptr;
    return true;
  }

  // Step 6: the company row.
  int wQuantEmp = 0;
  if (FCodEmp) wQuantEmp = static_cast<int>(FCodEmp->GetListaSelecionados().size());
  wAgr->SetQuantEmp(wQuantEmp);
  wAgr->SetDAOEmpresa();
  const std::string wPrefixo = wAgr->fInconsistenciaEmpresa();
  TEmpresasMGR* wDadosEmp = wAgr->GetDAOEmpresa();
  if (wDadosEmp->FN("bdCODPLAPADRAOREF").IsNull()) {
    FInconsistencia->Add_Informativo("Plano de contas referencial não informado no cadastro da empresa " + wEmp + "!",
                                     wPrefixo + "Plano de contas referencial", true);
  }

  // Step 7: progress.
  const std::string wRotulo = "Empresa: " + wEmp;
  FStatus->setProcessCaption("Exportação Sped " + PadLeft(wEmp, 4, '0') + " " +
                             Copy(wDadosEmp->FN("BDNOMEMP").AsString(), 1, 25) + ", aguarde...");
  FStatus->setPrimaryMaxProgress(wQdtPosBarra);
  FStatus->setPrimaryStatusProgress(0);
  FStatus->setPrimaryStatusLabel(wRotulo + " - Carregando dados básicos, aguarde...");
  // The company's products with their unit and the unit registry, for the writers' units.
  wAgr->SetDaoProRef();
  FStatus->setPrimaryStatusProgress(1);
  FStatus->setPrimaryStatusProgress(2);
  FStatus->setPrimaryStatusProgress(3);
  FBLOCO->GetBlocoC()->SetMOV(tmEntradas);
  FBLOCO->GetBlocoD()->SetMOV(tmEntradas);
  FBLOCO->GetBlocoH()->SetListaInventario(FListaInventario);

  // Step 8: without parameters in force at the end date nothing is written (outside segregation).
  const bool wTemConfiguracao = wConf->existeConfiguracao(FCodEmpAtual, DataFim());
  bool wMontou = false;  // every block was built: the file is assembled as it is written
  if (wTemConfiguracao || !wNormal) {
    // Step 9: participant-code mode, block B.
    FBLOCO->SetCodigoTipoExp(wConf->getCodigoTipoExp(FCodEmpAtual, DataFim()));
    ExportaBlocoBExternalFile();
    // Step 9b: the block C procedure (the C100 family of the period's documents).
    ExportaBlocoCExternalFile(wDadosEmp->FN("bdCODPLAPADRAOREF").AsVariant());
    // Step 9c: the block D procedure (the D100 family of the period's transport documents).
    ExportaBlocoDExternalFile(wDadosEmp->FN("bdCODPLAPADRAOREF").AsVariant());

    // Step 10: entries pass.
    FStatus->setPrimaryStatusLabel(wRotulo + " - Lançamentos de entrada, aguarde ...");
    FStatus->setSecondaryStatusLabel("Carregando lançamentos de entrada, aguarde ...");
    if (wNormal) ExportaDocumentosC500(false, wDadosEmp->FN("bdCODPLAPADRAOREF").AsVariant());
    if (wNormal) ExportaDocumentosD500(false);
    // Step 11: exits pass, after a cancellation during the entries ends the run.
    if (Cancelado()) {
      SetFinalizaSped();
      return false;
    }
    FStatus->setPrimaryStatusLabel(wRotulo + " - Lançamentos de saída, aguarde ...");
    FStatus->setSecondaryStatusLabel("Carregando lançamentos de saída, aguarde ...");
    FStatus->setPrimaryStatusProgress(4);
    FBLOCO->GetBlocoC()->SetMOV(tmSaidas);
    FBLOCO->GetBlocoD()->SetMOV(tmSaidas);
    ExportaDocumentosC500(true, wDadosEmp->FN("bdCODPLAPADRAOREF").AsVariant());
    ExportaDocumentosD500(true);
    ExportaNotasConsumidorC300();
    // The cash-register readings (C400 family, then the passenger tickets' D350 family), outside
    // segregation.
    if (wNormal) ExportaReducoesZ();
    // The CF-e SAT of the period (C800 or C860 families), outside segregation.
    if (wNormal) FBLOCO->GetBlocoC()->GetREGC800Modelo59(FCodEmpAtual, wAgr);
    FStatus->setPrimaryStatusProgress(5);
    // Step 12: the telecom exits (models 21 and 22) consolidated: in the D695 form under profiles A
    // and B when the parameters ask for it, in the D600 form under profile B otherwise (profile C
    // never; profile A without the option writes them one by one).
    if (wNormal && wAgr->GetPerfil() != 2) {
      if (wAgr->GetRegD695()) {
        wAgr->SetDaoD600(true);
        FBLOCO->GetBlocoD()->GetREGD695(wAgr);
      } else if (wAgr->GetPerfil() == 1) {
        wAgr->SetDaoD600(false);
        FBLOCO->GetBlocoD()->GetREGD600(wAgr);
      }
    }
    // The NFCom documents (D700 family) the database writes.
    pExporta_blocoD700_externalFile();

    // Step 13: inventory and block H.
    if (Cancelado()) {
      SetFinalizaSped();
      return false;
    }
    FStatus->setSecondaryStatusProgress(0);
    FStatus->SetVisibleSecondaryProgressBar(false);
    FStatus->setPrimaryStatusLabel(wRotulo + " - Carregando inventário, aguarde ...");
    FStatus->setPrimaryStatusProgress(6);
    TBlocoH* wH = FBLOCO->GetBlocoH();
    wAgr->SetDaoMovInv(FListaInventario);
    const int wLinhasInventario = wAgr->GetDAOMovInv()->RecordCount();
    if ((FDataInventario && !FDataInventario->GetData().IsEmpty()) || FListaInventario->Count() > 0) {
      FStatus->setPrimaryStatusLabel(wRotulo + " - Exportando bloco H, aguarde ...");
      FStatus->setPrimaryStatusProgress(7);
      wH->GetREGH001(wAgr, wLinhasInventario);
      wH->GetREGH010();
    } else {
      wH->GetREGH001(wAgr, wLinhasInventario);
      if (wH->GetExportaH005Vazio()) wH->GetREGH005("3112" + IntToStr(YearOf(DataIni()) - 1), -1);
    }
    wH->GetREGH990();

    // Step 14: blocks G and 1, outside segregation.
    if (wNormal) {
      FStatus->setPrimaryStatusLabel(wRotulo + " - Exportando bloco G, aguarde ...");
      FStatus->setPrimaryStatusProgress(8);
      wAgr->SetDaoCIAP();
      FBLOCO->GetBlocoG()->GetREGG001(wAgr, wAgr->GetDAOBlocoG()->RecordCount());
      FBLOCO->GetBlocoG()->GetREGG110();
      FBLOCO->GetBlocoG()->GetREGG990();
      FStatus->setPrimaryStatusLabel(wRotulo + " - Exportando outras informações - bloco 1, aguarde ...");
      FBLOCO->GetBloco1()->Registros(wAgr, wConf);
      ExportaBloco1900ExternalFile();
      FBLOCO->GetBloco1()->SetAberturaEncerramentoBloco1();
      FStatus->setPrimaryStatusProgress(9);
    }

    // Step 15: block C closing work, block E, block K, block 0 and the file.
    TBlocoC* wC = FBLOCO->GetBlocoC();
    wC->GetREGC001(wAgr, 0, true);
    FStatus->setPrimaryStatusProgress(10);
    FStatus->setPrimaryStatusProgress(11);
    wC->GetREGC001(wAgr, wC->GetListaBlocoC().Count() + (FLinhasDiscoC ? FLinhasDiscoC->Count() : 0) +
                             wC->GetListaBlocoC300().Count() +
                             wC->GetListaBlocoC400().Count() + wC->GetListaBlocoC500().Count() +
                             wC->GetListaBlocoC800().Count());
    for (TStringListWriter* wLista : {&wC->GetListaBlocoC300(), &wC->GetListaBlocoC400(), &wC->GetListaBlocoC500(),
                                      &wC->GetListaBlocoC800()}) {
      TBlocoPadrao::SetStringList(*wLista, wC->GetListaBlocoC());
    }
    if (wNormal) {
      TBlocoE* wE = FBLOCO->GetBlocoE();
      FStatus->setPrimaryStatusLabel(wRotulo + " - Carregando ICMS, aguarde ...");
      wAgr->SetDaoICMS();
      FStatus->setPrimaryStatusProgress(12);
      FStatus->setPrimaryStatusLabel(wRotulo + " - Carregando ICMS ST, aguarde ...");
      wAgr->SetDaoICMSST();
      FStatus->setPrimaryStatusProgress(13);
      FStatus->setPrimaryStatusLabel(wRotulo + " - Carregando IPI, aguarde ...");
      FStatus->setPrimaryStatusProgress(14);
      FStatus->setPrimaryStatusLabel(wRotulo + " - Carregando ICMS diferencial de alíquota, aguarde ...");
      wAgr->SetDaoICMSDifAliq();
      FStatus->setPrimaryStatusProgress(15);
      TStringListWriter wLinhasIPI;
      ExportaBlocoEExternalFile(wLinhasIPI);
      FStatus->setPrimaryStatusLabel(wRotulo + " - Exportando bloco E, aguarde ...");
      wE->GetREGE001(wAgr, wAgr->GetDAOICMS()->RecordCount() + wLinhasIPI.Count());
      FStatus->setPrimaryStatusProgress(16);
      wE->GetREGE100();
      wE->GetREGE200();
      if (DataIni() >= EncodeDate(2016, 1, 1)) wE->GetREGE300();
      for (int i = 0; i < wLinhasIPI.Count(); ++i) wE->GetListaBlocoE().Add(std::string(wLinhasIPI.Strings(i)));
      wE->GetREGE990();
    }
    if (DataIni() >= EncodeDate(2016, 1, 1)) {
      FStatus->setPrimaryStatusLabel(wRotulo + " - Exportando bloco K, aguarde ...");
      TBlocoK* wK = FBLOCO->GetBlocoK();
      wK->SetRefIni(GetDataIni());
      TStringListWriter wLinhasK;
      ExportaBlocoKExternalFile(wLinhasK, wK->GetIndicadorK010(FCodEmpAtual));
      if (wLinhasK.Count() > 0) wK->SetK001(true);
      wK->SetRegistrosK(wAgr, FStatus);
      TBlocoPadrao::SetStringList(wLinhasK, wK->GetListaBlocoK());
      FStatus->setPrimaryStatusProgress(16);
      wK->GetRegK990();
    }
    FStatus->setPrimaryStatusLabel(wRotulo + " - Exportando registros cadastrais - bloco 0, aguarde ...");
    FBLOCO->GetBloco0()->Registros(wAgr, FStatus, nullptr);
    wMontou = true;
  }

  // Step 16: the file of the company. A run cancelled while the company was being built writes no
  // file for it (and the walk stops after it).
  if (FStatus->getCancel()) {
    FSucesso = false;
    FEmpresasNaoGravadas.push_back(FCodEmpAtual);
  } else if (wMontou) {
    ++prQtdArquivos;
    if (wNormal) {
      FileName = GetNomeArquivo(".TXT");
    } else {
      std::string wHora = FormatDateTime("hh:nn:ss", Now());
      FArquivoSegregacao = Diretorio() + "segregacao_" + wEmp + "_" + StringReplace(wHora, ":", "", {rfReplaceAll}) + ".txt";
      FileName = FArquivoSegregacao;
    }
    if (GravaArquivo(FCodEmpAtual)) FArquivosGravados.push_back(FileName);
  } else if (!wTemConfiguracao) {
    FInconsistencia->Add_Informativo("A empresa " + wEmp + " não possui configuração de exportação Sped fiscal.\r" +
                                         "Configurações > Integrações > Sped fiscal...",
                                     wPrefixo + "Sem configuração Sped", true);
  }
  delete FBLOCO;
  FBLOCO = nullptr;
  FLinhasDiscoB.reset();
  FLinhasDiscoC.reset();
  return true;
}

bool TExportacaoSpedDBMGR::GravaArquivo(int prCodEmp) {
  bool wGravou = false;
  try {
    wGravou = SalvarArquivoPorPartes(FileName, [this](std::ostream& prSaida) { MontaArquivo(prSaida); });
  } catch (const TEscritaCancelada&) {
    wGravou = false;
  }
  if (!wGravou) {
    FSucesso = false;
    FEmpresasNaoGravadas.push_back(prCodEmp);
  }
  return wGravou;
}

void TExportacaoSpedDBMGR::ExportaBlocoBExternalFile() {
  // Block B exists from 2019 on; a company outside the Federal District declares it without data.
  TBlocoB* wB = FBLOCO->GetBlocoB();
  wB->SetExportaBlocoB(DataIni() >= EncodeDate(2019, 1, 1));
  if (!wB->GetExportaBlocoB()) return;
  TEmpresasMGR* wEmp = FBLOCO->GetDaoAgregadoSped()->GetDAOEmpresa();
  if (UpperCase(Trim(wEmp->FN("BDSIGLAUF").AsString())) != "DF") {
    wB->GetREGB001(false);
    return;
  }
  if (DataIni() >= EncodeDate(2023, 1, 1)) {
    wB->GetREGB001(true);
    wB->GetREGB470();
    return;
  }
  RodaProcedimento(" - Lançamentos de serviço (B020...), aguarde ...", [&](TTextoSQL& w) {
    w << "EXECUTE PROCEDURE SP_EXPORTA_BLOCOB(" << FCodEmpAtual << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    w.Literal(Validar() ? "True" : "False") << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ")";
  });
  SetAberturaBlocoB();
  SetSearchBlocoSP();
  FLinhasDiscoB = std::make_unique<TLinhasEmDisco>();
  ExportaLinhasExecucao(wB->GetListaBlocoB(), FLinhasDiscoB.get());
  SetDeleteTableExportacao();
}

void TExportacaoSpedDBMGR::ArgumentosBlocoC(TTextoSQL& w, const Variant& prCodPlaPadraoRef) {
  TOKA_INT_TSPEDICMSMGR* wConf = FBLOCO->GetConfExpSped();
  const bool wSer = !wConf->IsEmpty() && wConf->FN("BDEXPSER").AsBoolean();
  w << FCodEmpAtual << ", ";
  w.Data(DataIni()) << ", ";
  w.Data(DataFim()) << ", ";
  if (prCodPlaPadraoRef.IsNull()) w << "NULL";
  else w << prCodPlaPadraoRef.AsInteger();
  w << ", ";
  w.Literal(Validar() ? "True" : "False") << ", ";
  w.Literal(FExternalFile->FNomeArquivo) << ", ";
  w.Literal(wSer ? "TRUE" : "FALSE") << ", " << FSessaoSegregacao << ", ";
}

void TExportacaoSpedDBMGR::ExportaBlocoCExternalFile(const Variant& prCodPlaPadraoRef) {
  const bool wC170 = FExportarC170EmissaoPropria && FExportarC170EmissaoPropria->GetChecked();
  TBlocoC* wC = FBLOCO->GetBlocoC();
  TStringListWriter& wLista = wC->GetListaBlocoC();
  FLinhasDiscoC = std::make_unique<TLinhasEmDisco>();
  // The procedure hands over its lines as it produces them (its rows of TEXPORTACAO_SPED keep the
  // register and the codes, not the text; each line comes as its values, and its text is built here):
  // they go through a writer of the file's code page to the disk, as the file's own lines do, and
  // what they name is gathered on the way. A C100 comes after the C170 lines whose amounts it sums,
  // numbered before them: the lines of a document wait for the ones numbered before them, so what
  // is held is one document at a time.
  TStringListWriter wPagina(nullptr, wLista.Encoding());
  TStringListWriter wBytes(nullptr, FBLOCO->GetListaGer()->Encoding());
  auto Descarrega = [&](TStringListWriter& prLinhas) {
    wBytes.AddStrings(prLinhas);
    prLinhas.Clear();
    FLinhasDiscoC->Acrescenta(wBytes);
  };
  const bool wTrocaParticipante = wC->GetTipoExpCodPart() != 0;
  const bool wAbatimento = YearOf(DataIni()) >= 2019;
  struct TLinha {
    std::string Reg, Texto;
    Variant CodTer, CodObs, CodNat, CodProd, CodFatCon, CodSaida;
  };
  std::map<int, TLinha> wEsperando;
  // The products of the run's C170 lines, each read once (LeProdutoC170).
  std::unordered_map<int, TProdutoC170> wCadastro;
  int wProxima = 1;
  bool wAberto = false;
  std::map<std::string, int> wPorRegistro;
  std::map<std::pair<int, std::string>, std::string> wProdutos;
  std::set<std::pair<int, int>> wParticipantes, wFatores;
  std::set<int> wObservacoes, wNaturezas;
  // (l.Reg comes trimmed)
  auto Escreve = [&](TLinha& l) {
    const std::string& wReg = l.Reg;
    ++wPorRegistro[wReg];
    // C001 opens with the first C100 or C350 (the block's other lines come under one of them).
    if (!wAberto && (wReg == "C100" || wReg == "C350")) {
      wAberto = true;
      wC->GetREGC001(FBLOCO->GetDaoAgregadoSped(), 1);
    }
    if (wLista.Count() > 0) Descarrega(wLista);
    if (!l.CodProd.IsNull()) {
      // (the first line of a product gives its exit code: the later ones are only looked up)
      auto wChave = std::make_pair(l.CodProd.AsInteger(), std::string("0"));
      if (wProdutos.find(wChave) == wProdutos.end()) wProdutos.emplace(std::move(wChave), Trim(Texto(l.CodSaida)));
    }
    if (!l.CodTer.IsNull()) wParticipantes.emplace(l.CodTer.AsInteger(), 0);
    if (!l.CodObs.IsNull()) wObservacoes.insert(l.CodObs.AsInteger());
    if (!l.CodNat.IsNull()) wNaturezas.insert(l.CodNat.AsInteger());
    if (!l.CodFatCon.IsNull() && !l.CodProd.IsNull()) wFatores.emplace(l.CodProd.AsInteger(), l.CodFatCon.AsInteger());
    // (a line begins with its pipe: only an empty one, or one of blanks, is left out)
    if (l.Texto.empty() || (l.Texto.front() != '|' && Trim(l.Texto).empty())) return;
    // The participant of a C100 is written by the file's participant-code mode, by the same routine
    // as its 0150 (the procedure writes the participant's code).
    if (wTrocaParticipante && wReg == "C100" && !l.CodTer.IsNull())
      TrocaCampo(l.Texto, 3, CodigoParticipanteExp(l.CodTer.AsInteger()));
    wPagina.Add(l.Texto);
    if (wPagina.Count() >= wLinhasPorLeitura) Descarrega(wPagina);
  };
  RodaProcedimento(
      " - Lançamentos de entrada e saída (C100...), aguarde ...",
      [&](TTextoSQL& w) {
        w << "SELECT BDSEQ, BDREG, N1, N2, N3, N4, N5, N6, N7, T1, T2, T3, T4, T5, T6, D1, D2, Q1, V1, V2, V3, V4, "
             "V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, V18 FROM SP_EXPORTA_BLOCOC(";
        ArgumentosBlocoC(w, prCodPlaPadraoRef);
        w << (FContexto == ceSegregacaoConsultaLancamentos ? 0 : 1) << ", ";
        w.Literal(wC170 ? "TRUE" : "FALSE") << ")";
      },
      [&](const std::vector<Variant>& v) {
        const int wSeq = v[0].AsInteger();
        TLinha l{Trim(Texto(v[1])), std::string(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant()};
        // (every line comes as its values in the slots its register names, the codes its narrow row
        // keeps among them: a C170's nature, product and factor in N1..N3, a C370's product in N2, a
        // C100's participant in N7, a C190's and a C390's observation in N2)
        const TValoresDocumento d{v};
        const std::string& wReg = l.Reg;
        if (wReg == "C170" || wReg == "C370") {
          l.CodProd = d.N(2);
          if (wReg == "C170") {
            l.CodNat = d.N(1);
            l.CodFatCon = d.N(3);
          }
          const TProdutoC170* p = nullptr;
          if (!l.CodProd.IsNull()) {
            const int wProd = l.CodProd.AsInteger();
            auto i = wCadastro.find(wProd);
            if (i == wCadastro.end()) i = wCadastro.emplace(wProd, LeProdutoC170(Conexao(), FCodEmpAtual, wProd)).first;
            p = &i->second;
            l.CodSaida = p->CodSaida;
          }
          l.Texto = wReg == "C170" ? LinhaC170(v, p, wAbatimento) : LinhaC370(v, p);
        }
        else if (wReg == "C100") {
          l.CodTer = d.N(7);
          l.Texto = LinhaC100(v);
        }
        else if (wReg == "C190" || wReg == "C390") {
          l.CodObs = d.N(2);
          l.Texto = wReg == "C190" ? LinhaC190(v) : LinhaC390(v);
        }
        else if (wReg == "C101") l.Texto = LinhaC101(v);
        else if (wReg == "C350") l.Texto = LinhaC350(v);
        if (wSeq != wProxima) {
          wEsperando.emplace(wSeq, std::move(l));
          return;
        }
        Escreve(l);
        ++wProxima;
        for (auto i = wEsperando.find(wProxima); i != wEsperando.end(); i = wEsperando.find(wProxima)) {
          Escreve(i->second);
          wEsperando.erase(i);
          ++wProxima;
        }
      });
  // (a number the procedure skipped leaves the lines after it waiting: they keep their order)
  for (auto& [wSeq, l] : wEsperando) Escreve(l);
  Descarrega(wLista);
  Descarrega(wPagina);
  for (const auto& [wReg, wQtd] : wPorRegistro) FBLOCO->GetContaReg()->Soma(wReg, wQtd);
  // The code keeper gets them as from the run's rows: products first (by product), then the
  // participants, observations, natures and conversion factors. Block C's lines name neither
  // complementary information nor accounts.
  TGuardaCodigos* wCod = FBLOCO->GetListaCodigos();
  for (const auto& [wPro, wSaida] : wProdutos) wCod->SetSearchPro(wPro.first, wSaida, wPro.second);
  for (const auto& [wTer, wCid] : wParticipantes) wCod->SetSearchParticipante(wTer, wCid);
  for (int wObs : wObservacoes) wCod->SetSearchObs(wObs);
  for (int wNat : wNaturezas) wCod->SetSearchNatureza(wNat);
  for (const auto& [wPro, wFat] : wFatores) wCod->SetSearchFatCon(wPro, wFat);
  SetDeleteTableExportacao();
  if (Validar()) GetInconsistenciasExternalFile();
}

void TExportacaoSpedDBMGR::ExportaBlocoDExternalFile(const Variant& prCodPlaPadraoRef) {
  RodaProcedimento(" - Lançamentos de entrada e saída (D100...), aguarde ...", [&](TTextoSQL& w) {
    w << "EXECUTE PROCEDURE SP_EXPORTA_BLOCOD(" << FCodEmpAtual << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    if (prCodPlaPadraoRef.IsNull()) w << "NULL";
    else w << prCodPlaPadraoRef.AsInteger();
    w << ", ";
    w.Literal(Validar() ? "True" : "False") << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ")";
  });
  // A D100 or a D400 opens block D with data (the first call of the run decides D001).
  if (ExisteRegistroExecucao("D100")) FBLOCO->GetBlocoD()->GetREGD001(FBLOCO->GetDaoAgregadoSped(), 1);
  SetSearchBlocoSP();
  ExportaLinhasExecucao(FBLOCO->GetBlocoD()->GetListaBlocoD400());
  SetDeleteTableExportacao();
  if (Validar()) GetInconsistenciasExternalFile();
}

void TExportacaoSpedDBMGR::pExporta_blocoD700_externalFile() {
  RodaProcedimento(" - Lançamentos de entrada e saída (D700...), aguarde ...", [&](TTextoSQL& w) {
    w << "EXECUTE PROCEDURE SP_EXPORTA_BLOCOD_D700(" << FCodEmpAtual << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ")";
  });
  if (ExisteRegistroExecucao("D700")) FBLOCO->GetBlocoD()->GetREGD001(FBLOCO->GetDaoAgregadoSped(), 1);
  ExportaLinhasExecucao(FBLOCO->GetBlocoD()->GetListaBLocoD700());
  SetSearchBlocoSP();
  SetDeleteTableExportacao();
  if (Validar()) GetInconsistenciasExternalFile();
}

void TExportacaoSpedDBMGR::ExportaDocumentosD500(bool prSaida) {
  TDaoAgregadoSped* wAgr = FBLOCO->GetDaoAgregadoSped();
  TBlocoD* wD = FBLOCO->GetBlocoD();
  wAgr->SetDAOLancamentoModelos(prSaida, {21, 22});
  TDaoLan* wLan = wAgr->GetDAOLan();
  if (!wLan || wLan->IsEmpty()) return;
  TDAOFactory* wProdutos = nullptr;
  TDAOFactory* wAliquotas = nullptr;
  if (prSaida) {
    wProdutos = wAgr->NovoDaoProdutosD510();
    wAliquotas = wAgr->NovoDaoAliquotasD590Sai();
    wAgr->SetDaoD530Sai();
  } else {
    wAgr->SetDaoD590Entrada();
  }
  wD->SetDaoProdutosD500(wProdutos);
  wD->SetDaoAliquotasD500(wAliquotas);
  for (wLan->First(); !wLan->Eof(); wLan->Next()) {
    ValidaSitNFEntSai(*wLan, prSaida ? tmSaidas : tmEntradas);
    wD->GetREGD001(wAgr, 1);
    wD->GetREGD500();
  }
  wD->SetDaoProdutosD500(nullptr);
  wD->SetDaoAliquotasD500(nullptr);
}

void TExportacaoSpedDBMGR::ExportaBloco1900ExternalFile() {
  // Only when the company's parameters ask for the sub-assessments; the lines replace block 1's
  // 1900 list and come after every other line of the block.
  TOKA_INT_TSPEDICMSMGR* wConf = FBLOCO->GetConfExpSped();
  TField* wExp1900 = wConf->IsEmpty() ? nullptr : wConf->FindField("BDEXP1900");
  if (!wExp1900 || !wExp1900->AsBoolean()) return;
  RodaProcedimento(" - Sub-apuração de ICMS (1900...), aguarde ...", [&](TTextoSQL& w) {
    w << "EXECUTE PROCEDURE SP_EXPORTA_BLOCO1900(" << FCodEmpAtual << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    w.Literal(Validar() ? "True" : "False") << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ")";
  });
  SetSearchBlocoSP();
  TStringListWriter& wLista = FBLOCO->GetBloco1()->GetListaBloco1900();
  wLista.Clear();
  ExportaLinhasExecucao(wLista);
  SetDeleteTableExportacao();
}

void TExportacaoSpedDBMGR::ExportaBlocoEExternalFile(TStringListWriter& prLinhas) {
  RodaProcedimento(" - Apuração do IPI (E500...), aguarde ...", [&](TTextoSQL& w) {
    w << "EXECUTE PROCEDURE SP_EXPORTA_BLOCOE(" << FCodEmpAtual << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ", " << IndiceItem(FPeriodoApuracao) << ")";
  });
  SetSearchBlocoSP();
  ExportaLinhasExecucao(prLinhas);
  SetDeleteTableExportacao();
}

void TExportacaoSpedDBMGR::ExportaBlocoKExternalFile(TStringListWriter& prLinhas, int prIndK010) {
  RodaProcedimento(" - Produção conjunta (K290...), aguarde ...", [&](TTextoSQL& w) {
    w << "EXECUTE PROCEDURE SP_EXPORTA_BLOCOK(" << FCodEmpAtual << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    w.Literal(Validar() ? "True" : "False") << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ", " << prIndK010 << ")";
  });
  SetSearchBlocoSP();
  ExportaLinhasExecucao(prLinhas);
  SetDeleteTableExportacao();
}

void TExportacaoSpedDBMGR::ExportaDocumentosC500(bool prSaida, const Variant& prCodPlaPadraoRef) {
  TDaoAgregadoSped* wAgr = FBLOCO->GetDaoAgregadoSped();
  TBlocoC* wC = FBLOCO->GetBlocoC();
  wAgr->SetDAOLancamentoModelos(prSaida, {6, 28, 29, 66});
  TDaoLan* wLan = wAgr->GetDAOLan();
  // (without such documents their analytic rows and product lines are not read: the product lines'
  // query walks every product line of the period)
  if (!wLan || wLan->IsEmpty()) return;
  if (prSaida) wAgr->SetDaoC590Saida();
  else wAgr->SetDaoC590Entrada();
  wAgr->SetDaoProdutosC500(prSaida);
  const bool wC170 = FExportarC170EmissaoPropria && FExportarC170EmissaoPropria->GetChecked();
  for (wLan->First(); !wLan->Eof(); wLan->Next()) {
    wC->GetREGC001(wAgr, 1);
    const int wChave = wLan->FN("BDCHAVE").AsInteger();
    if (!wC->GetREGC500()) continue;
    RodaProcedimento(" - Documentos de energia, água e gás (C500...), aguarde ...", [&](TTextoSQL& w) {
      w << "EXECUTE PROCEDURE SP_EXPORTA_BLOCOC500(";
      ArgumentosBlocoC(w, prCodPlaPadraoRef);
      w << (prSaida ? 1 : 0) << ", ";
      w.Literal(wC170 ? "TRUE" : "FALSE") << ", " << wChave << ")";
    });
    SetSearchBlocoSP();
    ExportaLinhasExecucao(wC->GetListaBlocoC500());
    SetDeleteTableExportacao();
  }
}

void TExportacaoSpedDBMGR::ExportaReducoesZ() {
  TDaoAgregadoSped* wAgr = FBLOCO->GetDaoAgregadoSped();
  TBlocoC* wC = FBLOCO->GetBlocoC();
  struct TFimBlocoD {
    TDaoAgregadoSped* A;
    TBlocoC* C;
    ~TFimBlocoD() {
      A->SetBlocoD(false);
      C->SetListaBlocoD350(nullptr);
    }
  } wFim{wAgr, wC};
  for (const bool wBlocoD : {false, true}) {
    wAgr->SetBlocoD(wBlocoD);
    wAgr->SetDaoC400MRC();
    if (wAgr->GetDAOMRC()->IsEmpty()) continue;
    wC->SetDaoPrivado(wAgr);
    if (wBlocoD) wC->SetListaBlocoD350(&FBLOCO->GetBlocoD()->GetListaBlocoD350());
    else wC->GetREGC001(wAgr, 1);
    wC->GetREGC400(FStatus, wBlocoD);
  }
}

void TExportacaoSpedDBMGR::ExportaNotasConsumidorC300() {
  TDaoAgregadoSped* wAgr = FBLOCO->GetDaoAgregadoSped();
  if (wAgr->GetPerfil() != 1 && wAgr->GetPerfil() != 2) return;
  TBlocoC* wC = FBLOCO->GetBlocoC();
  wAgr->SetDAOLancamentoModelos(true, {2});
  TDaoLan* wLan = wAgr->GetDAOLan();
  if (!wLan || wLan->IsEmpty()) return;
  TDAOFactory* wProdutos = wAgr->NovoDaoProdutosSaida({2});
  for (wLan->First(); !wLan->Eof(); wLan->Next()) {
    wC->GetREGC001(wAgr, 1);
    wC->SetMontaListaREGC300(wProdutos);
  }
  wC->GetREGC300();
}

void TExportacaoSpedDBMGR::RodaProcedimento(const std::string& prRotulo,
                                            const std::function<void(TTextoSQL&)>& prMonta,
                                            const std::function<void(const std::vector<Variant>&)>& prPorLinha) {
  if (FStatus) {
    FStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(FCodEmpAtual) + prRotulo);
    FStatus->setSecondaryStatusLabel("");
    FStatus->SetVisibleSecondaryProgressBar(false);
  }
  FExternalFile->Inicializa();
  struct TFimPasso {
    TExportacaoSpedDBMGR* F;
    ~TFimPasso() {
      F->FExternalFile->Finaliza(false);
      if (F->FStatus) F->FStatus->SetVisibleSecondaryProgressBar(true);
    }
  } wFim{this};
  TTextoSQL w;
  prMonta(w);
  if (prPorLinha) {
    Conexao().PercorreSQL(w.Texto(), prPorLinha);
    return;
  }
  TSQLMGRDoPool wSQL;
  wSQL->CommandText(w.Texto(), eaExecute);
}

bool TExportacaoSpedDBMGR::ExisteRegistroExecucao(const char* prCondicao) {
  TSQLMGRDoPool wSQL;
  // Whether one line exists (the first one found ends the search).
  TTextoSQL w("SELECT COUNT(*) AS BDQTD FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM TEXPORTACAO_SPED E WHERE BDID = ");
  w.Literal(FExternalFile->FNomeArquivo);
  w << " AND ";
  if (std::string_view(prCondicao) == "B") w << "BDREG STARTING WITH 'B'";
  else if (std::string_view(prCondicao) == "D100") w << "(BDREG = 'D100' OR BDREG = 'D400')";
  else if (std::string_view(prCondicao) == "D700") w << "BDREG STARTING WITH 'D7'";
  else throw Exception("Condição de abertura desconhecida.");
  w << ")";
  wSQL->CommandText(w.Texto());
  return wSQL->FN("BDQTD").AsInteger() > 0;
}

void TExportacaoSpedDBMGR::SetAberturaBlocoB() { FBLOCO->GetBlocoB()->GetREGB001(ExisteRegistroExecucao("B")); }

void TExportacaoSpedDBMGR::SetSearchBlocoSP() {
  TGuardaCodigos* wCod = FBLOCO->GetListaCodigos();
  TSQLMGRDoPool wSQL;
  auto Consulta = [&](TTextoSQL w) {
    w.Literal(FExternalFile->FNomeArquivo);
    return w;
  };
  // 1: products, with the company link's exit code.
  {
    TTextoSQL w("SELECT E.BDCODPROD, E.BDPRODSER, MIN(V.BDCODSAIDA) AS BDCODSAIDA FROM TEXPORTACAO_SPED E "
                "LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = ");
    w << FCodEmpAtual << " AND V.BDCODPROD = CAST(E.BDCODPROD AS VARCHAR(60)) WHERE E.BDCODPROD IS NOT NULL AND E.BDID = ";
    w = Consulta(w);
    w << " GROUP BY E.BDCODPROD, E.BDPRODSER";
    wSQL->CommandText(w.Texto());
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
      wCod->SetSearchPro(wSQL->FN("BDCODPROD").AsInteger(), Trim(wSQL->FN("BDCODSAIDA").AsString()),
                         wSQL->FN("BDPRODSER").AsString());
  }
  // 2: complementary information, in the order of the lines that name it.
  {
    TTextoSQL w("SELECT E.BDCODINFCOM, E.BDORDEMINFCOM FROM TEXPORTACAO_SPED E WHERE E.BDCODINFCOM IS NOT NULL AND "
                "E.BDORDEMINFCOM IS NOT NULL AND E.BDID = ");
    w = Consulta(w);
    w << " ORDER BY E.BDCHAVEREG, E.BDSEQ";
    wSQL->CommandText(w.Texto());
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
      wCod->SetSearchInfCom(wSQL->FN("BDCODINFCOM").AsString(), wSQL->FN("BDORDEMINFCOM").AsInteger());
  }
  // 3: accounts, by account and plan (this run's rows only).
  {
    TTextoSQL w("SELECT E.BDCREDITO, E.BDCODPLAPADRAO, MIN(E.BDANOCREDITO) AS BDANOCREDITO, MIN(E.BDCREDITOREF) AS "
                "BDCREDITOREF, MIN(E.BDCREDITOPLAPADRAOREF) AS BDCREDITOPLAPADRAOREF, MIN(E.BDCTALON) AS BDCTALON, "
                "MIN(E.BDREG) AS BDREG, MIN(E.BDCHAVE) AS BDCHAVE FROM TEXPORTACAO_SPED E WHERE E.BDCREDITO IS NOT "
                "NULL AND E.BDANOCREDITO IS NOT NULL AND E.BDCODPLAPADRAO IS NOT NULL AND E.BDCTALON IS NOT NULL AND "
                "E.BDCHAVE IS NOT NULL AND E.BDID = ");
    w = Consulta(w);
    w << " GROUP BY E.BDCREDITO, E.BDCODPLAPADRAO";
    wSQL->CommandText(w.Texto());
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next())
      wCod->fGuardaCODCTA(wSQL->FN("BDCREDITO").AsString(), wSQL->FN("BDANOCREDITO").AsString(),
                          wSQL->FN("BDCODPLAPADRAO").AsString(), wSQL->FN("BDCREDITOREF").AsString(),
                          wSQL->FN("BDCREDITOPLAPADRAOREF").AsString(), wSQL->FN("BDCTALON").AsString(),
                          wSQL->FN("BDREG").AsString(), wSQL->FN("BDCHAVE").AsInteger(), "");
  }
}

void TExportacaoSpedDBMGR::ExportaLinhasExecucao(TStringListWriter& prLista, TLinhasEmDisco* prDisco) {
  // The participant of a C100 is written by the file's participant-code mode, by the same routine as
  // its 0150 (the procedure writes the participant's code).
  TBlocoPadrao* wBloco = FBLOCO->GetBlocoC();
  const bool wTrocaParticipante = wBloco->GetTipoExpCodPart() != 0;
  // Lines bound for the disk pass through a writer of the file's code page, as the file's own
  // lines do, so their bytes are the ones the file would hold.
  TStringListWriter wPagina(nullptr, prLista.Encoding());
  TStringListWriter wBytes(nullptr, FBLOCO->GetListaGer()->Encoding());
  auto Descarrega = [&](TStringListWriter& prLinhas) {
    wBytes.AddStrings(prLinhas);
    prLinhas.Clear();
    prDisco->Acrescenta(wBytes);
  };
  if (prDisco) Descarrega(prLista);
  TStringListWriter& wDestino = prDisco ? wPagina : prLista;
  // Gathered in the same pass: the lines by register (for 9900) and the codes they name, for the
  // code keeper: participants (with the city only when the E310 mode is on) and auxiliary ones,
  // observations, natures and the products' conversion factors.
  TOKA_INT_TSPEDICMSMGR* wConf = FBLOCO->GetConfExpSped();
  const bool wE310 = !wConf->IsEmpty() && wConf->FN("BDEXPE310").AsBoolean();
  std::map<std::string, int> wPorRegistro;
  std::set<std::pair<int, int>> wParticipantes, wFatores;
  std::set<int> wObservacoes, wNaturezas;
  TSQLMGRDoPool wSQL;
  // Read in slices by sequence: the rows of one slice are held at a time.
  for (int wUltima = std::numeric_limits<int>::min();;) {
    TTextoSQL w("SELECT FIRST ");
    w << wLinhasPorLeitura
      << " E.BDSEQ, E.BDLINHA, E.BDREG, E.BDCODTER, E.BDCODCID, E.BDCODTERAUX, E.BDCODOBS, E.BDCODNAT, E.BDCODPROD, "
         "E.BDCODFATCON";
    // The participant's data only when its code is rewritten.
    if (wTrocaParticipante) {
      w << ", T.BDCGCTER, T.BDIETER, TerEmp.BDCODIGOARQUIVO FROM TEXPORTACAO_SPED E "
           "LEFT JOIN TTERCEIRO T ON T.BDCODTER = E.BDCODTER";
      w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmpAtual, DateToRef(DataIni()), "E");
    } else {
      w << " FROM TEXPORTACAO_SPED E";
    }
    w << " WHERE E.BDID = ";
    w.Literal(FExternalFile->FNomeArquivo);
    w << " AND E.BDSEQ > " << wUltima << " ORDER BY E.BDSEQ";
    wSQL->CommandText(w.Texto());
    int wLidas = 0;
    for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
      ++wLidas;
      wUltima = wSQL->FN("BDSEQ").AsInteger();
      const std::string wReg = wSQL->FN("BDREG").AsString();
      ++wPorRegistro[Trim(wReg)];
      if (!wSQL->FN("BDCODTER").IsNull())
        wParticipantes.emplace(wSQL->FN("BDCODTER").AsInteger(), wE310 ? wSQL->FN("BDCODCID").AsInteger() : 0);
      if (!wSQL->FN("BDCODTERAUX").IsNull()) wParticipantes.emplace(wSQL->FN("BDCODTERAUX").AsInteger(), 0);
      if (!wSQL->FN("BDCODOBS").IsNull()) wObservacoes.insert(wSQL->FN("BDCODOBS").AsInteger());
      if (!wSQL->FN("BDCODNAT").IsNull()) wNaturezas.insert(wSQL->FN("BDCODNAT").AsInteger());
      if (!wSQL->FN("BDCODFATCON").IsNull() && !wSQL->FN("BDCODPROD").IsNull())
        wFatores.emplace(wSQL->FN("BDCODPROD").AsInteger(), wSQL->FN("BDCODFATCON").AsInteger());
      std::string wLinha = wSQL->FN("BDLINHA").AsString();
      if (Trim(wLinha).empty()) continue;
      if (wTrocaParticipante &&
          (wReg == "C100" || wReg == "E531" || wReg == "D100" || wReg == "1923" || wReg == "D400" || wReg == "D130") &&
          !wSQL->FN("BDCODTER").IsNull()) {
        // |C100|IND_OPER|IND_EMIT|COD_PART|... (and D100): the fourth field; |E531|COD_PART|... (and
        // 1923, D400, the consignee of D130): the second.
        const int wCampo = wReg == "C100" || wReg == "D100" ? 3 : 1;
        uExportacaoSpedDBMGR_::TrocaCampo(wLinha, wCampo,
                                          wBloco->getCodParticipanteExp(*wSQL.Get(), "BDCGCTER", "BDIETER"));
      }
      // The redispatcher of a D130 (its third field) is the line's second participant.
      if (wTrocaParticipante && wReg == "D130" && !wSQL->FN("BDCODTERAUX").IsNull())
        uExportacaoSpedDBMGR_::TrocaCampo(wLinha, 2, CodigoParticipanteExp(wSQL->FN("BDCODTERAUX").AsInteger()));
      wDestino.Add(wLinha);
    }
    if (prDisco) Descarrega(wPagina);
    if (wLidas < wLinhasPorLeitura) break;
  }
  for (const auto& [wReg, wQtd] : wPorRegistro) FBLOCO->GetContaReg()->Soma(wReg, wQtd);
  TGuardaCodigos* wCod = FBLOCO->GetListaCodigos();
  for (const auto& [wTer, wCid] : wParticipantes) wCod->SetSearchParticipante(wTer, wCid);
  for (int wObs : wObservacoes) wCod->SetSearchObs(wObs);
  for (int wNat : wNaturezas) wCod->SetSearchNatureza(wNat);
  for (const auto& [wPro, wFat] : wFatores) wCod->SetSearchFatCon(wPro, wFat);
}

std::string TExportacaoSpedDBMGR::CodigoParticipanteExp(int prCodTer) {
  if (const auto i = FCodigosParticipanteExp.find(prCodTer); i != FCodigosParticipanteExp.end()) return i->second;
  TSQLMGRDoPool wSQL;
  TTextoSQL w("SELECT T.BDCODTER, T.BDCGCTER, T.BDIETER, TerEmp.BDCODIGOARQUIVO FROM TTERCEIRO T");
  w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(FCodEmpAtual, DateToRef(DataIni()), "T");
  w << " WHERE T.BDCODTER = " << prCodTer;
  wSQL->CommandText(w.Texto());
  const std::string wCodigo =
      wSQL->Eof() ? std::to_string(prCodTer)
                  : FBLOCO->GetBlocoC()->getCodParticipanteExp(*wSQL.Get(), "BDCGCTER", "BDIETER");
  FCodigosParticipanteExp.emplace(prCodTer, wCodigo);
  return wCodigo;
}

void TExportacaoSpedDBMGR::SetDeleteTableExportacao() {
  TTextoSQL w("DELETE FROM TEXPORTACAO_SPED WHERE BDID = ");
  w.Literal(FExternalFile->FNomeArquivo);
  TSQLMGRDoPool wSQL;
  wSQL->CommandText(w.Texto(), eaExecute);
}

void TExportacaoSpedDBMGR::GetInconsistenciasExternalFile() {
  if (FStatus) FStatus->setSecondaryStatusLabel("Buscando inconsistências geradas, aguarde...");
  LeProblemasProcedimento(FExternalFile->FNomeArquivo, FExternalFile->FQtdInconsistencia,
                          FBLOCO->GetDaoAgregadoSped()->fInconsistenciaEmpresa(), *FInconsistencia);
}

void TExportacaoSpedDBMGR::LeProblemasProcedimento(const std::string& prExecucao, int prLimite,
                                                   const std::string& prPrefixo, TInconsistencias_KVT& prLista) {
  TSQLMGRDoPool wSQL;
  TTextoSQL w("SELECT FIRST ");
  w << std::max(prLimite, 0)
    << " E.BDSEQ, E.BDMOVIMENTO, E.BDCHAVE, E.BDORDEM, E.BDORDEMAUX, E.BDCODPROD, TRIM(E.BDREG) AS BDREG, I.BDDESC "
       "FROM TEXPORTACAO_SPED_INCO E LEFT JOIN TINCONSISTENCIAS_SPED I ON I.BDCODIGO = E.BDCODINCO WHERE E.BDID = ";
  w.Literal(prExecucao);
  w << " ORDER BY E.BDCHAVE, E.BDORDEM, E.BDORDEMAUX, E.BDSEQ";
  wSQL->CommandText(w.Texto());
  std::vector<int> wMostrados;
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) {
    wMostrados.push_back(wSQL->FN("BDSEQ").AsInteger());
    prLista.Add_Informativo(TextoProblemaProcedimento(*wSQL.Get()),
                            prPrefixo + TituloProblemaProcedimento(wSQL->FN("BDREG").AsString()), true);
  }
  // Only the problems shown leave the table: the ones beyond the limit stay.
  for (size_t i = 0; i < wMostrados.size(); i += 500) {
    TTextoSQL d("DELETE FROM TEXPORTACAO_SPED_INCO WHERE BDID = ");
    d.Literal(prExecucao);
    d << " AND BDSEQ IN (";
    for (size_t j = i; j < std::min(wMostrados.size(), i + 500); ++j) {
      if (j > i) d << ", ";
      d << wMostrados[j];
    }
    d << ")";
    wSQL->CommandText(d.Texto(), eaExecute);
  }
}

std::string TExportacaoSpedDBMGR::TextoProblemaProcedimento(TDAOFactory& prLinha) {
  // The key and orders are padded on the left to their width and never cut: a longer key is shown
  // whole.
  const int wMov = prLinha.FN("BDMOVIMENTO").AsInteger();
  std::string w = "Lançamento de " + std::string(wMov == 0 ? "entrada" : wMov == 2 ? "serviço" : "saída") +
                  " Chave: " + PadLeft(prLinha.FN("BDCHAVE").AsString(), 8, ' ');
  if (!prLinha.FN("BDORDEM").IsNull()) w += ", Ordem: " + PadLeft(prLinha.FN("BDORDEM").AsString(), 4, ' ');
  if (!prLinha.FN("BDORDEMAUX").IsNull())
    w += ", Ordem lançamento produto: " + PadLeft(prLinha.FN("BDORDEMAUX").AsString(), 4, ' ');
  if (!prLinha.FN("BDCODPROD").IsNull()) w += ", Código produto único: " + Copy(prLinha.FN("BDCODPROD").AsString(), 1, 8);
  const std::string wDesc = prLinha.FN("BDDESC").AsString();
  return w + ": " + wDesc;
}

std::string TExportacaoSpedDBMGR::TituloProblemaProcedimento(const std::string& prReg) {
  static const std::pair<const char*, const char*> cTitulos[] = {
      {"C170", "Registro C170 - Itens do documento"},
      {"C100", "Registro C100 - Notas fiscais Entrada/Saídas"},
      {"C110", "Registro C110 - Informação complementar da nota fiscal"},
      {"C113", "Registro C113 - Documentos fiscais referenciados"},
      {"C190", "Registro C190 - Analítico do documento"},
      {"D100", "Registro D100"},
      {"E111", "Registro E111 -  Ajuste/Benefício/Incentivo da apuração do ICMS"},
  };
  for (const auto& [wReg, wTitulo] : cTitulos)
    if (prReg == wReg) return wTitulo;
  return "Bloco principal não informado";
}

void TExportacaoSpedDBMGR::MontaArquivo(std::ostream& prSaida) {
  // The blocks' lines pass through the general writer, which is emptied into the file before the
  // lines kept on disk are copied after them: the file is never held whole.
  TStringListWriter& wArquivo = *FBLOCO->GetListaGer();
  int wGravadas = 0;
  auto Descarrega = [&]() {
    wGravadas += wArquivo.Count();
    wArquivo.SaveToStream(prSaida);
  };
  auto CopiaDisco = [&](TLinhasEmDisco* prDisco) {
    if (!prDisco) return;
    Descarrega();
    prDisco->CopiaPara(prSaida);
    wGravadas += prDisco->Count();
  };
  auto Disco = [](const std::unique_ptr<TLinhasEmDisco>& prDisco) { return prDisco ? prDisco->Count() : 0; };
  TDaoAgregadoSped* wAgr = FBLOCO->GetDaoAgregadoSped();
  const std::string wRotulo = "Empresa: " + IntToStr(FCodEmpAtual);
  // 1: block 0.
  TBlocoPadrao::SetStringList(FBLOCO->GetBloco0()->GetListaBloco0(), wArquivo, false);
  FStatus->setPrimaryStatusProgress(17);
  // 2: block B and B990 (only when the period carries it).
  TBlocoB* wB = FBLOCO->GetBlocoB();
  if (wB->GetExportaBlocoB()) {
    CopiaDisco(FLinhasDiscoB.get());
    TBlocoPadrao::SetStringList(wB->GetListaBlocoB(), wArquivo);
    wB->GetREGB990(wArquivo);
  }
  // 3: block C and C990.
  TBlocoC* wC = FBLOCO->GetBlocoC();
  CopiaDisco(FLinhasDiscoC.get());
  TBlocoPadrao::SetStringList(wC->GetListaBlocoC(), wArquivo);
  wC->GetREGC990(wArquivo);
  // 4: block D with its lists, then D990.
  TBlocoD* wD = FBLOCO->GetBlocoD();
  wD->GetREGD001(wAgr, wD->GetListaBlocoD().Count() + wD->GetListaBlocoD350().Count() +
                           wD->GetListaBlocoD400().Count() + wD->GetListaBlocoD500().Count() +
                           wD->GetListaBlocoD600().Count() + wD->GetListaBLocoD700().Count());
  FStatus->setPrimaryStatusProgress(18);
  for (TStringListWriter* wLista : {&wD->GetListaBlocoD400(), &wD->GetListaBlocoD350(), &wD->GetListaBlocoD500(),
                                    &wD->GetListaBlocoD600(), &wD->GetListaBLocoD700()}) {
    TBlocoPadrao::SetStringList(*wLista, wD->GetListaBlocoD());
  }
  TBlocoPadrao::SetStringList(wD->GetListaBlocoD(), wArquivo);
  wD->GetREGD990(wArquivo);
  // 5 to 9: blocks E, G, H, K and 1.
  TBlocoPadrao::SetStringList(FBLOCO->GetBlocoE()->GetListaBlocoE(), wArquivo, false);
  TBlocoPadrao::SetStringList(FBLOCO->GetBlocoG()->GetListaBlocoG(), wArquivo, false);
  TBlocoPadrao::SetStringList(FBLOCO->GetBlocoH()->GetListaBlocoH(), wArquivo, false);
  TBlocoPadrao::SetStringList(FBLOCO->GetBlocoK()->GetListaBlocoK(), wArquivo);
  TBlocoPadrao::SetStringList(FBLOCO->GetBloco1()->GetListaBloco1(), wArquivo);
  // 10: block 9, sorted; 11: 9999 with the lines of the file.
  FStatus->setPrimaryStatusLabel(wRotulo + " - Exportando controle e encerramento do arquivo - bloco 9, aguarde ...");
  FStatus->setPrimaryStatusProgress(19);
  TBloco9* w9 = FBLOCO->GetBloco9();
  w9->GetRegistros();
  TBlocoPadrao::SetStringList(w9->GetListaBloco9(), wArquivo, true);
  w9->GetREG9999(wArquivo, wGravadas + wArquivo.Count() + 1);
  if (FStatus->getCancel()) throw TEscritaCancelada{};
  Descarrega();
}

}  // namespace escrita
